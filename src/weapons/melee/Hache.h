#pragma once
#include "weapons/WeaponBehaviour.h"

namespace eng {
class CircleCollider;
class SpriteRenderer;
}  // namespace eng

// The axe: its power move leaps (20 steps of lift on the torso, steered sideways by the stick),
// then slams down (39 steps). Where the axe first strikes the ground during the move a rock
// (Montagne) rises and the impact zone hurts for 1.5 s. The axe is on the power layer meanwhile.
class Hache : public WeaponBehaviour {
 public:
  static constexpr int kCooldown = 270;
  static constexpr int kZoneSteps = 75;  // the impact zone hurts for 1.5 s
  static constexpr float kLift = 1000, kSlam = -300, kSideways = 150, kAxeSlam = -500;

  eng::Ref<eng::Rigidbody> Bras, Corps;  // the steered arm and the torso; found by name when unset
  eng::Ref<eng::GameObject> AutreBras;
  eng::Ref<eng::GameObject> Montagne, effectSkill;
  eng::Ref<eng::CircleCollider> boxEffect;
  eng::Ref<eng::SpriteRenderer> symboleUlt, symboleUlt1, symboleUlt2;
  bool Impact = false;

  void DoAttack() override;
  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnStep() override;
  void OnTriggerEnter(const eng::Collision& hit) override;

 private:
  void PowerMove();
  void Paint(eng::Color color) const;
  void SetPowerLayer(bool on);

  int ownLayer_ = 9;
  int zoneSteps_ = 0;
};
