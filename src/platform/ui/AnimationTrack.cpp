/*
 * Samples one keyframed property by finding the two keys around a time and blending their values.
 */
#include "platform/ui/AnimationTrack.h"

namespace eng {

std::array<float, 4> AnimationTrack::Sample(float time) const {
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The clamps above leave time strictly between the first and last keys, so the search ends
  // inside the vector.
  size_t i = 1;
  while (keys[i].time < time) ++i;
  const Key& a = keys[i - 1];
  const Key& b = keys[i];
  if (property == Property::Active) return a.value;
  float span = b.time - a.time;
  float e = span > 0 ? Ease(easing, (time - a.time) / span) : 1.0f;
  std::array<float, 4> v;
  for (size_t k = 0; k < v.size(); ++k) v[k] = a.value[k] + (b.value[k] - a.value[k]) * e;
  return v;
}

}  // namespace eng
