#pragma once
#include "weapons/ProjectilePool.h"
#include "weapons/WeaponBehaviour.h"

namespace eng {
class SpriteRenderer;
}

// The ice-cream cone (entry 10): its power move flings the scoop off the top of the cone.
class IceCream : public WeaponBehaviour {
 public:
  static constexpr int kCooldown = 150;
  static constexpr float kScoopImpulse = 30;
  static constexpr eng::Color kRedReady{1, 0, 0};

  ProjectilePool Montagne;                   // the scoops
  eng::Ref<eng::SpriteRenderer> symboleUlt;  // optional

  void DoAttack() override;
  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnStep() override;

 private:
  void PowerMove();
};
