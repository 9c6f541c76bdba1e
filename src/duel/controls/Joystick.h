#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"

namespace eng {
class FieldReader;
class UiImage;
class UiRect;
}  // namespace eng
class GameManager;

// An on-screen stick: a finger dragged on its background image gives an input of length up to
// 0.25, shown by the knob (the background's first child). On the desktop the keys and gamepad
// stick of the player it steers drive it the same way while no finger is on it.
// LeftJoystick and RightJoystick are this with their own names.
class Joystick : public eng::Component {
 public:
  static constexpr float kMaxInput = 0.25f;

  bool joystickStaysInFixedPosition = false;
  int joystickHandleDistance = 4;

  eng::Vec2 inputVector;  // z is always 0, so a 2D vector
  eng::Vec2 rawInput;     // before the cap; beyond it a free stick trails the finger
  bool IsTouching = false;

  eng::Vec2 GetInputDirection() const { return inputVector; }
  bool ready() const { return ready_; }
  eng::UiImage* background() const;
  eng::UiImage* knob() const;

  // A finger began on the background (or was handed over by a touch controller).
  void BeginDrag(int touchId, eng::Vec2 screenPosition);
  void Drag(eng::Vec2 screenPosition);
  void EndDrag();
  // Centres the background on a screen point, kept on screen (touch controllers).
  void MoveUnder(eng::Vec2 screenPosition);
  // Shows or hides the background and knob images.
  void SetVisible(bool visible);
  int fingerId() const { return fingerId_; }

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnFrame() override;

 private:
  void SetInput(eng::Vec2 input);
  void KeepOnHalf(eng::UiRect& rect);
  bool SideOf(eng::Vec2 screen) const;  // true for the left half
  void DesktopInput();
  bool TwoHumans() const;
  // The desktop player (1 or 2) whose keys drive this stick; 0 for none.
  int DesktopPlayer() const;

  eng::Ref<eng::UiImage> background_, knob_;
  int fingerId_ = -1;
  bool ready_ = false;
  bool leftHalf_ = true;
  bool desktopHeld_ = false;
  bool left_ = false;  // a LeftJoystick, found once: the desktop keys ask every frame
  eng::Ref<GameManager> gameManager_;
};
