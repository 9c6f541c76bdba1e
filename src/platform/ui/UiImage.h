#pragma once
#include "platform/render/SpriteFill.h"
#include "platform/ui/UiGraphic.h"

namespace eng {

class Sprite;

// A sprite from an atlas (or a plain box in its colour when it has none), tinted by color, with an
// optional fill: Horizontal from the left (origin 0) or right (1), or Radial360 from the bottom (0),
// right (1), top (2) or left (3), clockwise or not; fill.amount 0..1 is how much shows.
class UiImage : public UiGraphic {
 public:
  const Sprite* sprite = nullptr;
  // Shown instead of sprite while set; buttons swap their look through this.
  const Sprite* overrideSprite = nullptr;
  bool preserveAspect = false;
  SpriteFill fill;
  // Scrolls the drawing through its box, wrapping (reel strips), in fractions of the box.
  Vec2 textureOffset;

  // Fields: "color", "raycastTarget", "sprite" ("atlas/sprite"), "preserveAspect", "fillMethod"
  // ("none", "horizontal", "radial360"), "fillAmount", "fillOrigin", "fillClockwise", "textureOffset".
  void Load(FieldReader& reader) override;
  void Draw(UiPainter& painter, const UiFrame& frame) override;

  void SetSprite(const std::string& atlasPath);
  void SetFillAmount(float amount);
  const Sprite* shownSprite() const { return overrideSprite ? overrideSprite : sprite; }
  // The local rectangle drawn, after preserving the sprite's aspect.
  void DrawnRect(const UiFrame& frame, Vec2& min, Vec2& max) const;
};

}  // namespace eng
