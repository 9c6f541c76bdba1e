#pragma once
#include <box2d/b2_math.h>

#include <cmath>

#include "platform/core/Vec2.h"

namespace eng {

inline b2Vec2 ToB2(Vec2 v) {
  return {v.x, v.y};
}
inline Vec2 FromB2(b2Vec2 v) {
  return {v.x, v.y};
}
inline bool IsFinite(Vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}
// The angle nearest to current that points the same way as target (radians). Box2D angles are not
// wrapped and joint angles derive from them, so a teleport must not jump by whole turns.
inline float ContinuousAngle(float current, float target) {
  // Within half a turn the remainder is the difference itself, exactly; most calls are such.
  float d = target - current;
  if (std::fabs(d) <= kPi) return current + d;
  return current + std::remainder(d, 2 * kPi);
}

}  // namespace eng
