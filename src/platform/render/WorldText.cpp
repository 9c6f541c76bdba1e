/*
 * Draws a label at its object's screen position and loads its fields. The world size is turned
 * into pixels on each draw, so zoom and the object's vertical scale both affect it.
 */
#include "platform/render/WorldText.h"

#include <cmath>

#include "platform/core/FieldReader.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/RichText.h"

namespace eng {

namespace {
// Load casts an index here to TextAlign, so the order must match the enum's.
constexpr const char* kAlignNames[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                       "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
}

void WorldText::DrawWorld(Renderer& renderer, const Camera& camera) {
  if (text.empty() || color.a <= 0) return;
  // Size 0.5 at scale 2 and 40 pixels per unit gives 40. The absolute value keeps mirrored
  // objects' labels visible.
  int pixels = static_cast<int>(std::lround(size * std::fabs(transform().LossyScale().y) * camera.PixelsPerUnit()));
  if (pixels < RichText::kMinSize) return;  // too small to read at this zoom
  Vec2 anchor = camera.WorldToScreen(transform().Position());
  renderer.TextAligned(text, {anchor.x, anchor.y, 0, 0}, std::min(pixels, RichText::kMaxSize), color, alignment);
}

void WorldText::Load(FieldReader& fields) {
  fields.Read("text", text);
  fields.Read("size", size);
  fields.Read("color", color);
  std::string align;
  if (fields.Read("alignment", align)) {
    bool found = false;
    for (int i = 0; i < 9; ++i)
      if (align == kAlignNames[i]) {
        alignment = static_cast<TextAlign>(i);
        found = true;
      }
    // An unknown name leaves the alignment as it was.
    if (!found) fields.Fail("alignment", "one of UpperLeft, UpperCenter, ..., LowerRight");
  }
  fields.Read("sortingLayer", sortingLayer);
  fields.Read("sortingOrder", sortingOrder);
}

}  // namespace eng
