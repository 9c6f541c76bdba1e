/*
 * Draws in an element's local space by composing its frame with the canvas-to-screen map. Sprites
 * get one more map, from their own box to the target rectangle, while filled rectangles are built
 * directly in local units.
 */
#include "platform/ui/UiPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Mesh.h"
#include "platform/render/Shapes.h"

namespace eng {

PixelRect UiPainter::ScreenBounds(const UiFrame& frame) const {
  Affine m = ToScreen(frame);
  Vec2 lo = frame.Min(), hi = frame.Max();
  // All four corners are mapped, because on a rotated element the extremes can come from the other
  // two.
  Vec2 corners[4] = {m.Apply(lo), m.Apply({hi.x, lo.y}), m.Apply(hi), m.Apply({lo.x, hi.y})};
  Vec2 a = corners[0], b = corners[0];
  for (Vec2 c : corners) {
    a = {std::min(a.x, c.x), std::min(a.y, c.y)};
    b = {std::max(b.x, c.x), std::max(b.y, c.y)};
  }
  return {a.x, a.y, b.x - a.x, b.y - a.y};
}

float UiPainter::VerticalPixelScale(const UiFrame& frame) const {
  Affine m = ToScreen(frame);
  // The length of (c, d), not d alone, so that rotation does not change the result.
  return std::sqrt(m.c * m.c + m.d * m.d);
}

void UiPainter::DrawSprite(const Sprite& sprite, const UiFrame& frame, Vec2 min, Vec2 max, Color tint,
                           const SpriteDrawOptions& options) const {
  if (sprite.size.x <= 0 || sprite.size.y <= 0) return;
  // A 1x1 box at (-0.5, -0.5) stretched over (10, 0)..(110, 50) gets k = (100, 50) and a
  // translation of (60, 25).
  Vec2 k{(max.x - min.x) / sprite.size.x, (max.y - min.y) / sprite.size.y};
  Vec2 boxMin = sprite.boxMin();
  Affine boxToRect = Affine::Translate(min - Vec2{boxMin.x * k.x, boxMin.y * k.y}) * Affine::Scale(k);
  sprite.Draw(renderer_, ToScreen(frame) * boxToRect, tint, options);
}

void UiPainter::FillRect(const UiFrame& frame, Vec2 min, Vec2 max, Color color, float cornerRadius) const {
  static thread_local Mesh mesh;  // reused: panels are filled every frame
  // The mesh still holds the shape of the previous call on this thread.
  mesh.vertices.clear();
  mesh.indices.clear();
  Shapes::AddRoundedRect(mesh, min, max - min, cornerRadius, color);
  mesh.Draw(renderer_, ToScreen(frame), {1, 1, 1, 1});
}

const Sprite& UiPainter::WhiteBox() {
  static const Sprite box = [] {
    Sprite s;
    s.name = "white";
    Shapes::AddRoundedRect(s.mesh, {-0.5f, -0.5f}, {1, 1}, 0, {1, 1, 1, 1});
    return s;
  }();
  return box;
}

}  // namespace eng
