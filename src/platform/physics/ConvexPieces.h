#pragma once
#include <vector>

#include "platform/core/Vec2.h"

namespace eng {

// Splits an outline into convex pieces Box2D accepts (3..8 vertices, counter-clockwise, no slivers).
// Box2D aborts on degenerate or oversized polygons and silently takes the hull of concave ones, so
// every polygon from content goes through here first.
class ConvexPieces {
 public:
  struct Result {
    std::vector<std::vector<Vec2>> pieces;
    // The outline crossed itself (or was otherwise not simple) and its convex hull was used instead.
    bool usedHull = false;
  };
  static Result Split(const std::vector<Vec2>& outline);
  static bool IsConvex(const std::vector<Vec2>& ccw);
  static float SignedArea(const std::vector<Vec2>& points);
};

}  // namespace eng
