#pragma once
#include "platform/core/Component.h"

// Deactivates its object a while after each activation: hit sparks and other pre-placed effects
// put themselves away so they can be re-activated next time. Counted in physics steps rather than
// with a timer, so a hit allocates nothing.
class AutoDestroy : public eng::Component {
 public:
  float time = 3;  // seconds

  void Load(eng::FieldReader& fields) override;
  void OnActivated() override { elapsed_ = 0; }
  void OnStep() override;

 private:
  float elapsed_ = 0;
};
