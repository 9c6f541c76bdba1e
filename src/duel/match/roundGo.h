#pragma once
#include "platform/core/Component.h"

namespace eng {
class FieldReader;
}

// A rotating arena part: from three seconds into the round it turns about its own axis by
// turnSpeed degrees every physics step, one way or the other at random.
class roundGo : public eng::Component {
 public:
  static constexpr int kStartStep = 150;

  float turnSpeed = 1;  // degrees per physics step
  int time = 0;         // steps since creation
  int sens = 0;

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnStep() override;
};
