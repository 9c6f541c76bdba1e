#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class FieldReader;
class UiImage;
}  // namespace eng
class Joystick;

// The single-stick form of the touch controller: a finger on the right half drives the right stick.
class RightJoystickTouchContoller : public eng::Component {
 public:
  eng::Ref<eng::UiImage> rightJoystickBackgroundImage;
  bool rightJoystickAlwaysVisible = true;

  eng::Ref<Joystick> rightJoystick;

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnStep() override;

 private:
  bool ready_ = false;
};
