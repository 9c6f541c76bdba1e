#pragma once
#include <string>

#include "platform/core/Vec2.h"

namespace eng {

// One step of a driver script (or of a flow test through the Driver's C++ operations).
struct DriverCommand {
  enum class Kind {
    Wait,
    WaitFor,
    Press,
    Tap,
    TapWorld,
    Stick,
    Key,
    Screenshot,
    ExpectScene,
    ExpectActive,
    ExpectText,
    Quit
  };

  Kind kind = Kind::Wait;
  std::string name;   // object, key, scene or file
  std::string text;   // expect-text
  Vec2 point;         // tap position or stick direction
  float seconds = 0;  // wait, stick, and the longest a wait-for waits
  bool rightStick = false;
  int line = 0;  // in the script; 0 for commands given in code
};

}  // namespace eng
