#pragma once
#include "platform/core/Component.h"

// A shimmer: its width wanders by up to 0.0001 of scale a step, growing until it passes 0.06 and
// shrinking until it falls below 0.02, so a wide drawing breathes slowly. Scenery only: a collider
// would be rebuilt every step.
class waveModulation : public eng::Component {
 public:
  float Mod = 0;  // current x scale, from the scale it was made with
  bool Grow = false;

  void OnCreated() override;
  void OnStep() override;
};
