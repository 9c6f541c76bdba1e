#pragma once
#include "weapons/special/RandomPower.h"

namespace eng {
class Collider;
}

// A weapon that fires a beam from its tip: the beam follows the weapon while the move is fresh,
// and the weapon's rotation stays locked for the beam's first 80 steps so the aim holds.
class LaserWeapon : public RandomPower {
 public:
  static constexpr int kLaserBlock = 80;
  static constexpr int kFollowAbove = 60;  // Cooldown above which the beam follows the weapon
  static constexpr int kPulse = 15;        // a standing beam hits what it crosses anew this often

  eng::Ref<eng::GameObject> Laser;
  int CountLaserBlock = 0;

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;

 protected:
  using RandomPower::RandomPower;
  void FireLaser();
  // The rotation lock's countdown; the beam follows while Cooldown > 60.
  void StepLaser();

 private:
  eng::Ref<eng::Collider> beam_;
};
