#pragma once
#include "weapons/melee/Sword.h"

namespace eng {
class Collider;
}

// A charge-gauge blade whose dash runs the saw: its cutting box switches on and it changes look.
class ChainSaw : public Sword {
 public:
  eng::Ref<eng::Collider> box;             // the running saw's cutting box
  eng::Ref<eng::GameObject> normal, ulti;  // the resting and the running look

  void Load(eng::FieldReader& fields) override;

 protected:
  void StartMove() override;
  void EndMove() override;

 private:
  void Running(bool on);
};
