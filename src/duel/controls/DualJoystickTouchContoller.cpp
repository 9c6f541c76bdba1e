/*
 * Gives each newly begun touch to the stick on its half of the screen and frees that side when the
 * stick lets go. OnFirstFrame resolves the two background images into sticks, and OnFrame then
 * runs one Finger per side. A Finger only starts a drag. The stick itself follows the touch and
 * ends it, and the Finger learns of that by comparing its id with the stick's fingerId.
 */
#include "duel/controls/DualJoystickTouchContoller.h"

#include "duel/controls/LeftJoystick.h"
#include "duel/controls/RightJoystick.h"
#include "platform/core/FieldReader.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiImage.h"

namespace {
// The stick on a background image, or null with the given complaints logged.
template <typename Stick>
Stick* TakeStick(const eng::Ref<eng::UiImage>& background, const char* noStick, const char* noKnob) {
  // A missing background is allowed and logs nothing; the side's stick stays null and
  // Finger::Update skips it.
  if (!background) return nullptr;  // this controller drives only the other side
  Stick* stick = background->gameObject().template GetComponent<Stick>();
  if (!stick) {
    eng::Log::Error("{}", noStick);
    return nullptr;
  }
  const auto& children = background->gameObject().children();
  if (children.empty() || !children.front()->GetComponent<eng::UiImage>()) {
    eng::Log::Error("{}", noKnob);
    return nullptr;
  }
  return stick;
}

// Without a canvas the width is 0, so the halfway line falls at x = 0 and touches at 0 or beyond
// count as right.
float ScreenWidth(const Joystick& stick) {
  const eng::Canvas* canvas = stick.gameObject().GetComponentInParent<eng::Canvas>();
  return canvas ? canvas->screenSize().x : 0;
}
}  // namespace

void DualJoystickTouchContoller::Load(eng::FieldReader& f) {
  f.ReadComponent("leftJoystickBackgroundImage", leftJoystickBackgroundImage);
  f.ReadComponent("rightJoystickBackgroundImage", rightJoystickBackgroundImage);
  f.Read("leftJoystickAlwaysVisible", leftJoystickAlwaysVisible);
  f.Read("rightJoystickAlwaysVisible", rightJoystickAlwaysVisible);
}

void DualJoystickTouchContoller::OnFirstFrame() {
  leftJoystick = TakeStick<LeftJoystick>(leftJoystickBackgroundImage,
                                         "There is no LeftJoystick script attached to the Left Joystick game object.",
                                         "There is no left joystick handle image attached to this script.");
  rightJoystick = TakeStick<RightJoystick>(rightJoystickBackgroundImage,
                                           "There is no RightJoystick script attached to Right Joystick game object.",
                                           "There is no right joystick handle attached to this script.");
  if (leftJoystick) leftJoystick->SetVisible(leftJoystickAlwaysVisible);
  if (rightJoystick) rightJoystick->SetVisible(rightJoystickAlwaysVisible);
}

void DualJoystickTouchContoller::OnFrame() {
  eng::Input* in = eng::Input::Get();
  if (!in) return;
  left_.Update(*in, leftJoystick.get(), leftJoystickAlwaysVisible, true);
  right_.Update(*in, rightJoystick.get(), rightJoystickAlwaysVisible, false);
}

void DualJoystickTouchContoller::Finger::Update(const eng::Input& in, Joystick* stick, bool alwaysVisible,
                                                bool leftHalf) {
  if (!stick) return;
  // EndDrag sets the stick's fingerId to -1, so a mismatch means this side's finger is gone. The
  // search below still runs in the same frame, so a new touch can take over at once.
  if (id >= 0 && stick->fingerId() != id) {
    id = -1;
    stick->SetVisible(alwaysVisible);
  }
  if (id >= 0) return;
  // The canvas is looked up only once a finger comes down: most frames have none.
  float half = -1;
  for (const eng::Touch& t : in.touches()) {
    if (t.phase != eng::TouchPhase::Began) continue;
    if (half < 0) half = ScreenWidth(*stick) / 2;
    // The centre line belongs to the right: on a screen 1920 wide, x = 959 is left and x = 960 is
    // right.
    if ((t.position.x < half) != leftHalf) continue;
    if (eng::EventSystem::TouchOnHandler(t.id)) continue;  // a press on a button is the button's
    id = t.id;
    stick->SetVisible(true);
    // Must come before BeginDrag, which measures the touch against the background's position.
    // Centred under the finger, the stick starts with zero input instead of a jump.
    if (!stick->joystickStaysInFixedPosition) stick->MoveUnder(t.position);
    stick->BeginDrag(t.id, t.position);
    return;
  }
}
