#pragma once
#include "weapons/ranged/LastingBullet.h"

// The orb staff's shot: entering the opponent's body sets him burning (3 ticks of `dame`).
class BulletLeblanc : public LastingBullet {
 protected:
  void Apply(PlayerDirection& hit) override;
};
