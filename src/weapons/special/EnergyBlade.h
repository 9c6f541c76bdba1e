#pragma once
#include <string>

#include "weapons/special/LaserWeapon.h"

// The energy blade (entry 33): its one power is a beam along the blade.
class EnergyBlade : public LaserWeapon {
 public:
  static constexpr int kCooldown = 150;

  std::string PowerAbilityATTACK;

  EnergyBlade() : LaserWeapon(1) {}
  void Load(eng::FieldReader& fields) override;
  void OnStep() override;

 protected:
  void PowerMove() override;
};
