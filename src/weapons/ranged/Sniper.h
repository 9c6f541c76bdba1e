#pragma once
#include "weapons/ranged/GunTeemo.h"

// The sniper rifle (entry 21): a heavy shot every 55 steps while the stick is held and a very fast
// big shot; its sight (`gunsprite`) glows in the side's colour while the big shot is ready.
class Sniper : public GunTeemo {
 public:
  static constexpr eng::Color kBlueSight{0, 1, 1}, kRedSight{1, 0, 0}, kSpentSight{0, 0, 0};

 protected:
  void ShowIndicator(bool ready) override;
};
