#pragma once
#include <string>

#include "weapons/ranged/GunWeapon.h"

namespace eng {
class SpriteRenderer;
}

// The rocket launcher (entry 26): a rocket every 60 steps while the stick is held, each kicking the
// launcher back; a rocket bursts where it hits. Its power move fires a big rocket and drives the
// launcher back along the shot for 5 steps; aimed steeply down it lifts the shooter instead for
// 10 steps (a rocket jump). The launcher's aim is held for 50 steps.
class Bazouka : public GunWeapon {
 public:
  static constexpr int kCooldown = 220;
  static constexpr int kInterval = 60;
  static constexpr float kShotKick = 10;  // impulse back on the launcher per rocket
  static constexpr float kBigShotSlowdown = 5;
  static constexpr int kRecoil = 20, kRocketJump = 35;
  static constexpr int kRecoilUntil = 215, kJumpUntil = 210, kFreeAt = 170;

  // fire.Speed is the rockets' speed; speed how far the launcher is driven along the shot.
  eng::Ref<eng::GameObject> SuperBullet;
  int PowerRecul = kRecoil;
  eng::Ref<eng::SpriteRenderer> gunsprite;

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnStep() override;
  void DoAttack() override;

 private:
  void BigShot();
  void Recoil();
};
