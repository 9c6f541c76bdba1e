#include "platform/render/Sprite.h"

#include <array>
#include <cmath>
#include <vector>

namespace eng {

namespace {

// Points d (from the centre) with sign * Cross(v, d) >= 0, as a half-plane of the sprite's
// normalized box so radial fills sweep the box the same way whatever its proportions.
Mesh Side(const Mesh& mesh, Vec2 centre, Vec2 size, Vec2 v, float sign) {
  Vec2 n{-v.y * sign / size.x, v.x * sign / size.y};
  return mesh.ClippedToHalfPlane(n, Vec2::Dot(n, centre));
}

Mesh RadialFill(const Mesh& mesh, Vec2 centre, Vec2 size, const SpriteFill& fill) {
  static const Vec2 kOrigins[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  Vec2 start = kOrigins[((fill.origin % 4) + 4) % 4];
  float sign = fill.clockwise ? -1.0f : 1.0f;
  float sweep = fill.amount * 360.0f;
  Vec2 end = start.Rotated(sign * sweep);
  if (sweep <= 180.0f) return Side(Side(mesh, centre, size, start, sign), centre, size, end, -sign);
  // Past half a turn the shown part is no longer convex: a half plus a wedge.
  Mesh out = Side(mesh, centre, size, start, sign);
  out.Append(Side(Side(mesh, centre, size, start, -sign), centre, size, end, -sign));
  return out;
}

float Wrap01(float v) {
  return v - std::floor(v);
}

// The last few cut meshes, so a filled or scrolled sprite that holds still (a health bar, an idle
// screen's gauge) is not cut again and again, each time into new buffers.
struct ShapedEntry {
  const Sprite* sprite = nullptr;
  const MeshVertex* vertices = nullptr;  // the sprite's own mesh at the time
  size_t count = 0;
  SpriteFill fill;
  Vec2 offset;
  Mesh mesh;
};

const Mesh& CachedShape(const Sprite& sprite, const SpriteDrawOptions& options) {
  static thread_local std::array<ShapedEntry, 8> entries;
  static thread_local size_t next = 0;
  const SpriteFill& f = options.fill;
  for (ShapedEntry& e : entries)
    if (e.sprite == &sprite && e.vertices == sprite.mesh.vertices.data() && e.count == sprite.mesh.vertices.size() &&
        e.fill.method == f.method && e.fill.amount == f.amount && e.fill.origin == f.origin &&
        e.fill.clockwise == f.clockwise && e.offset == options.textureOffset)
      return e.mesh;
  ShapedEntry& e = entries[next];
  next = (next + 1) % entries.size();
  e = {&sprite, sprite.mesh.vertices.data(), sprite.mesh.vertices.size(),
       f,       options.textureOffset,       sprite.Shaped(options)};
  return e.mesh;
}

}  // namespace

Mesh Sprite::Shaped(const SpriteDrawOptions& options) const {
  Mesh out = mesh;
  Vec2 min = boxMin(), max = boxMax();
  if (options.textureOffset.x != 0 || options.textureOffset.y != 0) {
    // Content at u shows at u - offset, wrapping: two copies per axis, cut to the box.
    float sx = Wrap01(options.textureOffset.x) * size.x, sy = Wrap01(options.textureOffset.y) * size.y;
    std::vector<float> xs{-sx}, ys{-sy};
    if (sx > 0) xs.push_back(size.x - sx);
    if (sy > 0) ys.push_back(size.y - sy);
    Mesh copies;
    for (float dx : xs)
      for (float dy : ys) copies.Append(mesh, {dx, dy});
    out = copies.ClippedToRect(min, max);
  }
  const SpriteFill& fill = options.fill;
  if (fill.method == FillMethod::None || fill.amount >= 1) return out;
  if (fill.amount <= 0) return {};
  if (fill.method == FillMethod::Horizontal) {
    float edge = fill.amount * size.x;
    return fill.origin == 1 ? out.ClippedToHalfPlane({1, 0}, max.x - edge)
                            : out.ClippedToHalfPlane({-1, 0}, -(min.x + edge));
  }
  return RadialFill(out, (min + max) / 2, size, fill);
}

void Sprite::Draw(Renderer& renderer, const Affine& localToScreen, Color tint, const SpriteDrawOptions& options) const {
  Affine map = localToScreen;
  if (options.flipX || options.flipY)
    map = map * Affine::Scale({options.flipX ? -1.0f : 1.0f, options.flipY ? -1.0f : 1.0f});
  bool plain = options.fill.method == FillMethod::None && options.textureOffset == Vec2{};
  if (plain)
    mesh.Draw(renderer, map, tint);
  else
    CachedShape(*this, options).Draw(renderer, map, tint);
}

Affine Sprite::RectMap(PixelRect rect) const {
  Vec2 min = boxMin(), max = boxMax();
  float a = size.x != 0 ? rect.w / size.x : 0, d = size.y != 0 ? rect.h / size.y : 0;
  return {a, 0, 0, -d, rect.x - min.x * a, rect.y + max.y * d};
}

void Sprite::DrawInRect(Renderer& renderer, PixelRect rect, Color tint, const SpriteDrawOptions& options) const {
  Affine map = RectMap(rect);
  if (options.flipX || options.flipY) {
    Vec2 c = (boxMin() + boxMax()) / 2;
    map = map * Affine::Translate(c) * Affine::Scale({options.flipX ? -1.0f : 1.0f, options.flipY ? -1.0f : 1.0f}) *
          Affine::Translate(-c);
  }
  SpriteDrawOptions rest = options;
  rest.flipX = rest.flipY = false;
  Draw(renderer, map, tint, rest);
}

}  // namespace eng
