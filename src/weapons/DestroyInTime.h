#pragma once
#include "platform/core/Component.h"

namespace eng {
class FieldReader;
}

// Timed self-deactivation: the object switches itself off `timeToDesactive` steps after each
// activation. A launcher that sets a negative `time` lengthens that life.
class DestroyInTime : public eng::Component {
 public:
  int time = 0;             // steps since activation
  int timeToDesactive = 0;  // lifetime in steps

  void Load(eng::FieldReader& fields) override;
  void OnActivated() override;
  void OnStep() override;
};
