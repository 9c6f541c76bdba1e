/*
 * Small float helpers for clamping, interpolation, stepping and angles.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace eng {

inline float Clamp(float v, float lo, float hi) {
  return std::min(std::max(v, lo), hi);
}
inline float Clamp01(float v) {
  return Clamp(v, 0.0f, 1.0f);
}
// t is not clamped, so values outside 0..1 extrapolate.
inline float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}
inline float MoveTowards(float current, float target, float maxDelta) {
  // Landing exactly on the target prevents overshoot.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
// Smallest signed difference target - current in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
  // fmod leaves a value within one turn, so one correction suffices: 350 to 10 gives -340, then
  // 20.
  float d = std::fmod(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}
inline float Sign(float v) {
  return v >= 0 ? 1.0f : -1.0f;
}

}  // namespace eng
