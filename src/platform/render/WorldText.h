#pragma once
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/render/Drawable.h"
#include "platform/render/TextAlign.h"

namespace eng {

// A text label in the world (a bomb's countdown, damage numbers), anchored at its object's position
// by alignment. size is the font's size in world units, so it zooms with the camera; labels stay
// upright whatever the object's rotation, which keeps them readable on tumbling bodies.
class WorldText : public Component, public WorldDrawable {
 public:
  std::string text;
  float size = 0.5f;
  Color color;
  TextAlign alignment = TextAlign::MiddleCenter;

  void DrawWorld(Renderer& renderer, const Camera& camera) override;
  // Fields: "text", "size", "color", "alignment" (e.g. "MiddleCenter"), "sortingLayer", "sortingOrder".
  void Load(FieldReader& fields) override;
};

}  // namespace eng
