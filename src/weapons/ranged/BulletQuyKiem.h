#pragma once
#include "weapons/ranged/LastingBullet.h"

// A life-draining shot: its first entry into the opponent's body takes 3 ticks of `dame` from him
// and gives the shooter 3 ticks of `dame` / 2. Once per flight; nothing in survival mode.
class BulletQuyKiem : public LastingBullet {
 public:
  eng::Ref<PlayerDirection> playerPlusHeal;  // the shooter
  bool isHit = false;

  void OnActivated() override { isHit = false; }

 protected:
  void Apply(PlayerDirection& hit) override;
};
