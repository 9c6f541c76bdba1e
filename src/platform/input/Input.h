#pragma once
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Vec2.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int id = 0;             // the mouse is touch 0; fingers get their own ids
  Vec2 position;          // screen pixels, origin top-left, y down
  TouchPhase phase = TouchPhase::Began;
};

// Frame snapshot of the devices, filled by the platform event pump and by injection (the scripted
// driver and tests use the same path). Key names are SDL key names in lower case ("a", "space",
// "escape", "left", "f11"); "back" is the back key (Escape, or a phone's back button).
class Input : public EngineSystem {
 public:
  static Input* Get();  // the engine's input system, or null when none was added

  const std::vector<Touch>& touches() const { return touches_; }
  bool KeyHeld(const std::string& key) const;
  bool KeyPressed(const std::string& key) const;   // went down this frame
  bool KeyReleased(const std::string& key) const;  // went up this frame
  bool BackPressed() const { return KeyPressed("back"); }
  // Sticks of connected gamepads (index 0 and 1), dead zone applied; zero when none.
  Vec2 GamepadStick(int pad, int stick) const;
  bool GamepadButtonPressed(int pad, const std::string& button) const;

  // Injection, applied at the next Input() of the frame.
  void InjectTouch(int id, Vec2 screenPosition, TouchPhase phase);
  void InjectKey(const std::string& key, bool down);

  void PollInput() override;

 private:
  std::vector<Touch> touches_;
  // the platform helper fills in the rest
};

}  // namespace eng
