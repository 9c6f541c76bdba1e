#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class GameObject;
}

// A contact spawner: the first touch of anything places its rock (`Montagne`, the growing impact
// object of the melee weapons) where it lies and starts it afresh, then the rock's impact zone
// (`MontagneCollision`) there too, turned as the rock is; then it puts itself away.
class MontagneApp : public eng::Component {
 public:
  eng::Ref<eng::GameObject> Montagne, MontagneCollision;  // both outside this object

  void Load(eng::FieldReader& fields) override;
  void OnContactEnter(const eng::Collision& hit) override;
};
