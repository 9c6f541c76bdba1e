#pragma once
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/render/Drawable.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"

namespace eng {

// Draws an atlas sprite at its object's transform, tinted by color (alpha included), mirrored by
// flipX/flipY about the pivot; the material's texture offset scrolls it through its box.
class SpriteRenderer : public Component, public WorldDrawable {
 public:
  const Sprite* sprite = nullptr;
  Color color;
  bool flipX = false;
  bool flipY = false;
  Material material;

  void DrawWorld(Renderer& renderer, const Camera& camera) override;
  // Fields: "sprite" ("atlas/sprite"), "color", "flipX", "flipY", "sortingLayer", "sortingOrder".
  void Load(FieldReader& fields) override;
};

}  // namespace eng
