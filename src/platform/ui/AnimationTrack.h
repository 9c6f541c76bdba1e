#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/ui/Easing.h"

namespace eng {

// One animated property of one object (a path from the animator's object; empty for itself), as
// keyframes. Values are interpolated between neighbouring keys through the track's easing, except
// activation, which switches at each key.
struct AnimationTrack {
  enum class Property { Position, Scale, Rotation, Color, Alpha, Active };
  struct Key {
    float time = 0;
    std::array<float, 4> value{};
  };

  std::string target;
  Property property = Property::Position;
  Easing easing = Easing::Linear;
  std::vector<Key> keys;  // sorted by time, at least one

  std::array<float, 4> Sample(float time) const;
};

}  // namespace eng
