#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class FieldReader;
class Input;
class UiImage;
}  // namespace eng
class Joystick;

// Hands fingers to the two sticks: one that begins on the left half of the screen drives the left
// stick, moved under the finger unless fixed; the right half likewise the right stick. A stick not
// set always visible shows only while its finger is down.
class DualJoystickTouchContoller : public eng::Component {
 public:
  eng::Ref<eng::UiImage> leftJoystickBackgroundImage, rightJoystickBackgroundImage;
  bool leftJoystickAlwaysVisible = true, rightJoystickAlwaysVisible = true;

  eng::Ref<Joystick> leftJoystick, rightJoystick;

  // One side's finger; shared with the single-stick controller.
  struct Finger {
    int id = -1;
    void Update(const eng::Input& in, Joystick* stick, bool alwaysVisible, bool leftHalf);
  };

  void Load(eng::FieldReader& fields) override;
  // After every stick of the scene has set itself up.
  void OnFirstFrame() override;
  // Touch phases belong to frames, and a frame may run no physics step, so fingers are handed out here.
  void OnFrame() override;

 private:
  Finger left_, right_;
};
