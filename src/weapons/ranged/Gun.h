#pragma once
#include <array>
#include <string>

#include "weapons/ranged/GunWeapon.h"

// The pistol (entry 4): while the stick is held it fires a magazine of 4 shots 40 steps apart,
// then reloads for 110 steps. Its power move is a big shot of three bullets fanned 10 degrees apart
// that kicks the gun back. With isArmBlade (entry 31) it never fires ordinary shots and its big
// shot is a fan of five.
class Gun : public GunWeapon {
 public:
  static constexpr int kCooldown = 190;
  static constexpr int kInterval = 40, kReload = 110;
  static constexpr float kBigShotFactor = 1.5f;

  // SuperBullet and SuperBullet1 to SuperBullet4, fanned at 0, +10, -10, +20 and -20 degrees.
  std::array<eng::Ref<eng::GameObject>, 5> SuperBullet;
  bool isArmBlade = false;

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnStep() override;
  void DoAttack() override;

 protected:
  // Bullets of the big shot; the first ones of the fan.
  virtual int BigShotCount() const { return isArmBlade ? 5 : 3; }
  // The barrel's direction.
  eng::Vec2 Along() const { return DefaultPowerDirection(); }
  void BigShot();
};
