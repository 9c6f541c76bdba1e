#pragma once
#include "platform/core/Vec2.h"

namespace eng {

class Input;

// The one stick of a player who has this machine to themselves: arrow keys or WASD, the left stick
// of any gamepad, or a drag anywhere on the screen (pushed from where the finger came down).
class DeviceStick {
 public:
  // `dragRadius`: how far in screen pixels a drag goes for a full push.
  explicit DeviceStick(float dragRadius) : radius_(dragRadius > 1 ? dragRadius : 1) {}
  // In the unit disc, up is +y; zero when nothing is pushed.
  Vec2 Read(const Input& devices);

 private:
  float radius_;
  int finger_ = -1;
  Vec2 anchor_;
};

}  // namespace eng
