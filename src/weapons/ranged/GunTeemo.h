#pragma once
#include <string>

#include "weapons/WeaponBehaviour.h"
#include "weapons/ranged/AutoFire.h"

namespace eng {
class SpriteRenderer;
}

// The blowgun (entry 42): fires a poisoned dart every 55 steps while the stick is held, without a
// reload pause; each dart burns the fighter it hits (BulletTeemo). Its power move is one fast big
// dart that kicks the gun back. The sniper and the unicorn are this weapon with other values.
class GunTeemo : public WeaponBehaviour {
 public:
  static constexpr int kCooldown = 220;
  static constexpr int kInterval = 55;

  AutoFire fire;
  eng::Ref<eng::GameObject> SuperBullet;
  float SpeedUltime = 0;  // big-shot impulse
  float speed = 0;        // recoil
  std::string PowerAbilityBigShot;
  eng::Ref<eng::SpriteRenderer> gunsprite;

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnStep() override;
  void DoAttack() override;

 protected:
  // The unicorn has no ordinary shots.
  virtual bool FiresShots() const { return true; }
  virtual void ShowIndicator(bool ready) { ShowReady(ready); }

 private:
  void BigShot();
  eng::Vec2 Muzzle() const;
  void Kick(float distance);

  const eng::AudioClip* bigShotClip_ = nullptr;
};
