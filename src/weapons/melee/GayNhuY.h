#pragma once
#include "weapons/WeaponBehaviour.h"
#include "weapons/melee/BashMove.h"

// The extending staff: its power move makes it 1.7 times longer for 80 steps and locks the arm
// and torso for the first 50, so the reach lands as one blow. It has no steering force.
class GayNhuY : public WeaponBehaviour {
 public:
  eng::Ref<eng::GameObject> Bras, avantBras, Corps;  // the fighter's; found by name when unset
  int yoyoPower = 0;

  void DoAttack() override;
  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnStep() override;

  const BashMove& bash() const { return bash_; }

 private:
  void PowerMove();

  BashMove bash_;
};
