#pragma once
#include "platform/core/Vec2.h"

namespace eng {

// One pointer's state as handlers receive it; positions are screen pixels (origin top-left, y down).
struct PointerEvent {
  int touchId = 0;
  Vec2 position;
  Vec2 pressPosition;
  Vec2 delta;  // movement since the previous event of this pointer
};

}  // namespace eng
