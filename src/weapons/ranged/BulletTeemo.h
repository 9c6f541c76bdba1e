#pragma once
#include "weapons/ranged/LastingBullet.h"

// The blowgun's dart: striking the opponent's body poisons him (3 ticks of `dame`, his own effect).
class BulletTeemo : public LastingBullet {
 protected:
  bool OnContact() const override { return true; }
  void Apply(PlayerDirection& hit) override;
};
