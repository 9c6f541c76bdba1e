#pragma once
#include <string>

#include "weapons/WeaponBehaviour.h"
#include "weapons/ranged/AutoFire.h"

// The arm cannon (entry 32): fires magazines of 4 plasma shots 40 steps apart with a 110-step
// reload, without recoil. Its power move is a beam that leaves the muzzle and follows the cannon for
// 90 steps, the cannon's aim held for the first 80.
class Megaman : public WeaponBehaviour {
 public:
  static constexpr int kCooldown = 150;
  static constexpr int kInterval = 40, kReload = 110;
  static constexpr int kLaserBlock = 80;  // steps the cannon's rotation is held
  static constexpr int kLaserUntil = 60;  // the beam follows while Cooldown is above this

  AutoFire fire;
  eng::Ref<eng::GameObject> Laser;
  int CountLaserBlock = 0;
  std::string PowerAbilityATTACK;

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnStep() override;
  void DoAttack() override;

 private:
  void Beam();
  void PlaceLaser();

  const eng::AudioClip* attackClip_ = nullptr;
};
