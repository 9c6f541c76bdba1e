#pragma once
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Vec2.h"
#include "platform/render/Affine.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteFill.h"

namespace eng {

struct SpriteDrawOptions {
  bool flipX = false;
  bool flipY = false;
  SpriteFill fill;
  // Scrolls the drawing through its own box, wrapping around (a material's texture offset, in
  // fractions of the sprite's size).
  Vec2 textureOffset;
};

// A named vector drawing from an atlas: its mesh is in world units with the pivot at the origin,
// y up; the box is the sprite's size around the pivot.
class Sprite {
 public:
  std::string name;   // the sprite's own name
  std::string atlas;  // the atlas it came from
  Vec2 size{1, 1};
  Vec2 pivot{0.5f, 0.5f};  // fraction of size
  Mesh mesh;
  // The box and every shape together (shapes may reach outside the box); for culling.
  Vec2 boundsMin, boundsMax;

  Vec2 boxMin() const { return {-pivot.x * size.x, -pivot.y * size.y}; }
  Vec2 boxMax() const { return boxMin() + size; }
  std::string path() const { return atlas + "/" + name; }

  // The mesh cut by the options' fill and scrolled by their texture offset (flips are left to the draw).
  Mesh Shaped(const SpriteDrawOptions& options) const;
  // localToScreen maps sprite units (y up) to screen pixels; flips mirror about the pivot.
  void Draw(Renderer& renderer, const Affine& localToScreen, Color tint, const SpriteDrawOptions& options = {}) const;
  // Stretches the sprite's box over a screen rectangle (UI images); flips mirror within the rectangle.
  void DrawInRect(Renderer& renderer, PixelRect rect, Color tint, const SpriteDrawOptions& options = {}) const;
  // The map that puts this sprite's box onto a screen rectangle.
  Affine RectMap(PixelRect rect) const;
};

}  // namespace eng
