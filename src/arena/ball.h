#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class GameObject;
}

// A ball that bursts when touched: in the 4th step after an ordinary touch, the 3rd after a
// weapon's, the 1st with `InstantDestroy`; touches in between are ignored. Bursting, it puts
// itself away and sets off `shootExplosion` where it was, unless `IsViolet`.
class ball : public eng::Component {
 public:
  eng::Ref<eng::GameObject> shootExplosion;
  int TimeDestroy = 0;
  bool IsViolet = false;
  bool InstantDestroy = false;

  void Load(eng::FieldReader& fields) override;
  void OnActivated() override;
  void OnStep() override;
  void OnContactEnter(const eng::Collision& hit) override;
};
