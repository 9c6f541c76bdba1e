#pragma once
#include <string>
#include <vector>

#include "platform/core/Vec2.h"

namespace eng {

// The desktop's ways of working the on-screen controls: keys and gamepad sticks for each player's
// joystick and keys and pad buttons for the named buttons ("attack", "jump"). The table is
// content/input.json; the game's joysticks add this to what touches do.
class VirtualStick {
 public:
  enum class Mode { OnePlayer, TwoPlayer };

  // A player's (1 or 2) stick in the unit disc; zero when nothing is pushed or there is no input.
  static Vec2 Stick(Mode mode, int player);
  // False when the mode gives the player no such button (two-player matches have none).
  static bool ButtonPressed(Mode mode, int player, const std::string& button);
  static bool ButtonHeld(Mode mode, int player, const std::string& button);
  // The table as lines to print (README, pause screen), e.g. "Attack: A or gamepad 1 X".
  static std::vector<std::string> HelpLines(Mode mode);
};

}  // namespace eng
