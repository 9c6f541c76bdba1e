#pragma once
#include "weapons/ranged/GunTeemo.h"

// The unicorn horn (entry 39): held like a lance, it fires nothing while the stick is held; its
// power move launches its horn as a big shot.
class Unicorn : public GunTeemo {
 protected:
  bool FiresShots() const override { return false; }
};
