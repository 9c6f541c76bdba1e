#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class WeaponBehaviour;

// A launched object that flies off the arena goes back to its pool: it switches itself off once
// it is farther than `range` from the weapon that launched it, so a miss never stays in flight.
class OutOfArena : public eng::Component {
 public:
  float range = 80;

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnStep() override;

 private:
  eng::Ref<eng::GameObject> launcher_;
};
