#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class Camera;
}

// Keeps a world-space object (the health bars, a child of the match camera) the same size on
// screen while the camera zooms: its scale follows the camera's view size.
class ScreenFixed : public eng::Component {
 public:
  float baseSize = 11.69f;  // the view size at which the object has scale 1

  void OnCreated() override;
  void OnFrame() override;

 private:
  eng::Ref<eng::Camera> camera_;
};
