#pragma once
#include "arena/HazardSupport.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"
#include "platform/ui/PointerHandler.h"

namespace eng {
class GameObject;
}

// Drag to turn: while the pointer that pressed the object is held, its sideways movement along
// the camera's right turns the object about its own up axis by `speedRotate` degrees a pixel
// (dragging right turns it the other way round, as a figure spun by its near side). An object
// turned upside down stays as it is. Releasing the pointer ends the drag.
class Roate3D : public eng::Component, public eng::PointerHandler {
 public:
  float speedRotate = 0.5f;
  bool isPress = false;
  eng::Vec2 mPrevPos, mPosDelta;  // pointer positions, screen pixels

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnActivated() override;
  void OnFrame() override;
  void OnPointerDown(const eng::PointerEvent& e) override;

  float turned() const { return angle_.y; }

 private:
  eng::Ref<eng::GameObject> camera_;
  eng::Vec2 scale_{1, 1};
  EulerAngles angle_;
  int pointer_ = 0;
};
