#pragma once
#include "duel/controls/DualJoystickTouchContoller.h"

// The single-stick form of the touch controller: a finger on the right half drives the right stick.
class RightJoystickTouchContoller : public eng::Component {
 public:
  eng::Ref<eng::UiImage> rightJoystickBackgroundImage;
  bool rightJoystickAlwaysVisible = true;

  eng::Ref<Joystick> rightJoystick;

  void Load(eng::FieldReader& fields) override;
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  DualJoystickTouchContoller::Finger right_;
};
