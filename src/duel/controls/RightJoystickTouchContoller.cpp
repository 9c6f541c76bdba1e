/*
 * Drives the right stick alone, using the dual controller's Finger for the right half of the
 * screen. OnFirstFrame finds the stick and OnFrame passes it the touches.
 */
#include "duel/controls/RightJoystickTouchContoller.h"

#include "duel/controls/RightJoystick.h"
#include "platform/core/FieldReader.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/UiImage.h"

void RightJoystickTouchContoller::Load(eng::FieldReader& f) {
  f.ReadComponent("rightJoystickBackgroundImage", rightJoystickBackgroundImage);
  f.Read("rightJoystickAlwaysVisible", rightJoystickAlwaysVisible);
}

void RightJoystickTouchContoller::OnFirstFrame() {
  if (!rightJoystickBackgroundImage) return;
  RightJoystick* stick = rightJoystickBackgroundImage->gameObject().GetComponent<RightJoystick>();
  if (!stick) {
    eng::Log::Error("There is no RightJoystick script attached to Right Joystick game object.");
    return;
  }
  const auto& children = stick->gameObject().children();
  if (children.empty() || !children.front()->GetComponent<eng::UiImage>()) {
    eng::Log::Error("There is no right joystick handle attached to this script.");
    return;
  }
  // Set only after the checks above pass; otherwise it stays null and Finger::Update returns
  // without doing anything.
  rightJoystick = stick;
  stick->SetVisible(rightJoystickAlwaysVisible);
}

void RightJoystickTouchContoller::OnFrame() {
  // The final false selects the right half, so touches that begin on the left are ignored here.
  if (eng::Input* in = eng::Input::Get()) right_.Update(*in, rightJoystick.get(), rightJoystickAlwaysVisible, false);
}
