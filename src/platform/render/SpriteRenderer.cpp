/*
 * Draws a component's sprite through the camera, after skipping invisible ones, and loads its
 * settings from named fields. The draw reads those settings afresh each time, so changes show at
 * the next call.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "platform/core/FieldReader.h"
#include "platform/core/Transform.h"
#include "platform/render/Atlas.h"
#include "platform/render/Camera.h"

namespace eng {

void SpriteRenderer::DrawWorld(Renderer& renderer, const Camera& camera) {
  if (!sprite || color.a <= 0) return;
  // The right-hand map applies first: sprite units to world, then world to screen.
  Affine map = camera.WorldToScreenMatrix() * Affine::World(transform());
  // Skip sprites wholly off screen: arenas hold far more scenery than one view shows.
  Vec2 lo = sprite->boundsMin, hi = sprite->boundsMax;
  // All four corners are needed because rotation tilts the bounds: a square turned 45 degrees puts
  // lo and hi on one vertical line, which alone would give a box without width.
  Vec2 corners[4] = {map.Apply(lo), map.Apply({hi.x, lo.y}), map.Apply(hi), map.Apply({lo.x, hi.y})};
  Vec2 out = renderer.OutputSize();
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (Vec2 c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  if (maxX < 0 || maxY < 0 || minX > out.x || minY > out.y) return;
  SpriteDrawOptions options;
  options.flipX = flipX;
  options.flipY = flipY;
  options.textureOffset = material.mainTextureOffset;
  sprite->Draw(renderer, map, color, options);
}

void SpriteRenderer::Load(FieldReader& fields) {
  Atlas::ReadField(fields, "sprite", sprite);
  fields.Read("color", color);
  fields.Read("flipX", flipX);
  fields.Read("flipY", flipY);
  fields.Read("sortingLayer", sortingLayer);
  fields.Read("sortingOrder", sortingOrder);
}

}  // namespace eng
