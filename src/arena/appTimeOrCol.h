#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class GameObject;
}

// A delay-or-contact spawner: 30 steps after each activation, or at once when something touches
// it first, it places its object (`ObjectApparaitre`) where it lies, starts it afresh and puts
// itself away.
class appTimeOrCol : public eng::Component {
 public:
  static constexpr int kDelaySteps = 30;

  eng::Ref<eng::GameObject> ObjectApparaitre;  // outside this object
  int time = 0;                                // steps since activation

  void Load(eng::FieldReader& fields) override;
  void OnStep() override;
  void OnDeactivated() override;
  void OnContactEnter(const eng::Collision& hit) override;

 private:
  void Appear();
};
