#pragma once
#include "weapons/melee/katana.h"

// The fire blade held in the other hand: a boost blade whose boost sets it ablaze.
class FireBlade2 : public katana {
 public:
  eng::Ref<eng::GameObject> fxSkill;  // the boost effect

  void Load(eng::FieldReader& fields) override;

 protected:
  eng::GameObject* BoostEffect() const override { return fxSkill.get(); }
};
