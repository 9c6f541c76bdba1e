// Polygon outlines come from content. Every piece the splitter returns must be one Box2D takes
// without tripping its assertions, whatever the points.
#include <box2d/b2_polygon_shape.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/physics/ConvexPieces.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<eng::Vec2> outline(size / sizeof(eng::Vec2));
  if (!outline.empty()) std::memcpy(outline.data(), data, outline.size() * sizeof(eng::Vec2));
  for (const auto& piece : eng::ConvexPieces::Split(outline).pieces) {
    if (piece.size() < 3 || piece.size() > 8 || !eng::ConvexPieces::IsConvex(piece)) std::abort();
    b2Vec2 pts[8];
    for (size_t i = 0; i < piece.size(); ++i) pts[i] = {piece[i].x, piece[i].y};
    b2PolygonShape shape;
    shape.Set(pts, static_cast<int32>(piece.size()));
    b2MassData md;
    shape.ComputeMass(&md, 1);
  }
  return 0;
}
