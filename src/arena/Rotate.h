#pragma once
#include "arena/HazardSupport.h"
#include "platform/core/Component.h"
#include "platform/core/Vec2.h"

// A spinner: turns about the vertical axis at 100 degrees a second, in scaled frame time. Seen
// from the side, its width narrows to an edge and opens again mirrored.
class Rotate : public eng::Component {
 public:
  static constexpr float kDegreesPerSecond = 100;

  EulerAngles angle;  // remembered when made: its rotation, upright and facing us

  void OnCreated() override;
  void OnFrame() override;

 private:
  eng::Vec2 scale_{1, 1};
};
