#pragma once
#include "weapons/WeaponBehaviour.h"

namespace eng {
class CircleCollider;
class Collider;
class PointEffector;
class SpriteRenderer;
}  // namespace eng

// Rocket gloves (entry 9): one on each hand. While the fighter stands, the stick also drives the
// other hand. The power move fires both gloves' jets for 29 steps, carrying the fighter along the
// power direction, then launches both fists (PunchJet1, PunchJet2) and shows the gloves again 39
// steps later.
class Gauntlet : public WeaponBehaviour {
 public:
  static constexpr float kKnockBackStrength = 1060;
  static constexpr float kKnockBackRadius = 1.1f;
  static constexpr int kCooldown = 240, kUltTime = 150;
  static constexpr float kFistImpulse = 25;

  eng::Ref<eng::Rigidbody> AutreMain;     // the other hand; found by name when unset
  eng::Ref<eng::GameObject> AutreGloves;  // the other glove
  float speedMain = 0, speed = 0;
  int UltTime = 0;
  eng::Ref<eng::SpriteRenderer> imageGant, autreImageGant;
  eng::Ref<eng::GameObject> Propulse1, Propulse2, PunchJet1, PunchJet2;
  eng::Ref<eng::PointEffector> KnockBack;
  eng::Ref<eng::CircleCollider> KnockBackTaille;

  void DoAttack() override;
  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnStep() override;

 private:
  void PowerMove();
  void ShowGloves(bool shown);
  void ShowJets(bool shown);
  void Paint(eng::Color color);
};
