/*
 * Maps tween progress through the tweeny library's curves and translates content names into curve
 * values.
 */
#include "platform/ui/Easing.h"

#include <tweeny/easing.h>

namespace eng {

float Ease(Easing easing, float p) {
  // Clamping here makes both ends exact for every curve and keeps out-of-range progress away from
  // the library.
  if (p <= 0) return 0;
  if (p >= 1) return 1;
  switch (easing) {
    case Easing::Linear:
      return tweeny::easing::linear.run(p, 0.0f, 1.0f);
    case Easing::QuadIn:
      return tweeny::easing::quadraticIn.run(p, 0.0f, 1.0f);
    case Easing::QuadOut:
      return tweeny::easing::quadraticOut.run(p, 0.0f, 1.0f);
    case Easing::ElasticInOut:
      return tweeny::easing::elasticInOut.run(p, 0.0f, 1.0f);
  }
  return p;
}

std::optional<Easing> EasingByName(std::string_view name) {
  if (name == "linear") return Easing::Linear;
  if (name == "quadIn") return Easing::QuadIn;
  if (name == "quadOut") return Easing::QuadOut;
  if (name == "elasticInOut") return Easing::ElasticInOut;
  // Matching is exact and case-sensitive; the caller decides what an unknown name means.
  return std::nullopt;
}

}  // namespace eng
