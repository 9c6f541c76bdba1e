#pragma once
#include "weapons/ranged/Gun.h"

// The orb staff (entry 44): a pistol whose bullets burn the fighter they hit (BulletLeblanc) and
// whose big shot is one burning orb.
class GunLeblanc : public Gun {
 protected:
  int BigShotCount() const override { return 1; }
};
