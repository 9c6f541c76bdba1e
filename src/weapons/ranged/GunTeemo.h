#pragma once
#include <string>

#include "weapons/ranged/GunWeapon.h"

namespace eng {
class SpriteRenderer;
}

// The blowgun (entry 42): fires a poisoned dart every 55 steps while the stick is held, without a
// reload pause; each dart burns the fighter it hits (BulletTeemo). Its power move is one fast big
// dart that kicks the gun back. The sniper and the unicorn are this weapon with other values.
class GunTeemo : public GunWeapon {
 public:
  static constexpr int kCooldown = 220;
  static constexpr int kInterval = 55;

  eng::Ref<eng::GameObject> SuperBullet;
  float SpeedUltime = 0;  // big-shot impulse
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
};
