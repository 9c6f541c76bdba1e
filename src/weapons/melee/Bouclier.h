#pragma once
#include "weapons/melee/BashWeapon.h"

// The shield. Each power move is one of two, drawn at creation and again when the cooldown runs
// out: a shock wave thrown along the shield (Power 1), or a bash (Power 0) in which the shield
// grows, turns heavy with drag and is driven along the power direction for 50 steps, taking the
// locked arm and torso with it.
class Bouclier : public BashWeapon {
 public:
  static constexpr float kBashDrag = 10000;

  void DoAttack() override;
  void OnStep() override;

 private:
  void PowerMove();
};
