#pragma once
#include "weapons/melee/BashWeapon.h"

// The broad sword: every power move throws a shock wave along the blade; when the drawn power is
// 0 the blade also bashes, driven along the power direction with the arm and torso locked.
class BusterSword : public BashWeapon {
 public:
  void DoAttack() override;
  void OnStep() override;

 private:
  void PowerMove();

  bool bashing_ = false;  // this move is a bash
};
