#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class FieldReader;
class UiImage;
}  // namespace eng
class Joystick;

// Hands fingers to the two sticks: one that begins on the left half of the screen drives the left
// stick, moved under the finger unless fixed; the right half likewise the right stick.
class DualJoystickTouchContoller : public eng::Component {
 public:
  eng::Ref<eng::UiImage> leftJoystickBackgroundImage, rightJoystickBackgroundImage;
  bool leftJoystickAlwaysVisible = true, rightJoystickAlwaysVisible = true;

  eng::Ref<Joystick> leftJoystick, rightJoystick;

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnStep() override;

 private:
  bool leftReady_ = false, rightReady_ = false;
};
