#pragma once
#include "weapons/ProjectilePool.h"
#include "weapons/WeaponBehaviour.h"

namespace eng {
class SpriteRenderer;
}

// The javelin thrower (entry 24): the stick steers the spear arm while the other arm swings the
// opposite way for balance; the power move hurls a javelin along the aim.
class Lancier : public WeaponBehaviour {
 public:
  static constexpr int kCooldown = 200;
  static constexpr float kThrowImpulse = 25;

  eng::Ref<eng::Rigidbody> Bras, AutreBras;  // found on the fighter when the template leaves them out
  float ReculLance = 0;                      // the other arm's counter-swing factor
  ProjectilePool Montagne;                   // the javelins
  eng::Ref<eng::SpriteRenderer> symboleUlt;

  void DoAttack() override;
  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnStep() override;

 private:
  void PowerMove();
};
