#pragma once
#include "platform/ui/UiGraphic.h"

namespace eng {

class Sprite;

// A background: a sprite stretched over the element, or a plain (optionally rounded) colour.
class Panel : public UiGraphic {
 public:
  const Sprite* sprite = nullptr;
  float cornerRadius = 0;  // canvas units; plain colour only

  // Fields: "color", "raycastTarget", "sprite" ("atlas/sprite"), "cornerRadius".
  void Load(FieldReader& reader) override;
  void Draw(UiPainter& painter, const UiFrame& frame) override;
};

}  // namespace eng
