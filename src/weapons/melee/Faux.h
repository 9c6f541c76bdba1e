#pragma once
#include <vector>

#include "weapons/WeaponBehaviour.h"

namespace eng {
class CircleCollider;
class SpriteRenderer;
}  // namespace eng

// The scythe: its power move sends a sweep (ObjectEnvoi) of radius 15 that shrinks 0.16 a step
// for 100 steps while following the blade, and turns the fighter's body ghostly and untouchable
// for 50 steps while the scythe stays solid. With isQuyKiem (entry 43) an aura shows for 3 s.
class Faux : public WeaponBehaviour {
 public:
  static constexpr int kCooldown = 370;
  static constexpr int kSweepUntil = 270, kGhostUntil = 320;
  static constexpr float kSweepRadius = 15, kShrink = 0.16f, kGhostAlpha = 0.35f;
  static constexpr int kAuraSteps = 150;

  eng::Ref<eng::GameObject> ObjectEnvoi, PlayerParent, fxQuyKiem;
  eng::Ref<eng::GameObject> sweepLook;  // the sweep's drawing, a circle of radius 1 kept to the sweep's size
  eng::Ref<eng::SpriteRenderer> symboleUlt;
  bool isQuyKiem = false;

  void DoAttack() override;
  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnStep() override;

  float sweepRadius() const;
  bool ghostly() const { return ghostly_; }

 private:
  void PowerMove();
  void SetGhostly(bool on);
  void SetSweepRadius(float r);

  eng::Ref<eng::CircleCollider> sweep_;
  std::vector<eng::SpriteRenderer*> sprites_;  // gathered in the step that uses them
  bool ghostly_ = false;
  int auraSteps_ = 0;
};
