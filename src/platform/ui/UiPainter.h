#pragma once
#include <string_view>

#include "platform/core/Color.h"
#include "platform/render/Affine.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UiFrame.h"

namespace eng {

// What a canvas hands its graphics while drawing: the renderer and the map from canvas units to
// screen pixels, with helpers that draw in an element's local space.
class UiPainter {
 public:
  UiPainter(Renderer& renderer, const Affine& canvasToScreen, float pixelsPerUnit)
      : renderer_(renderer), canvasToScreen_(canvasToScreen), pixelsPerUnit_(pixelsPerUnit) {}

  Renderer& renderer() const { return renderer_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  Affine ToScreen(const UiFrame& frame) const { return canvasToScreen_ * frame.toCanvas; }
  // Screen rectangle around the element's corners (text and clips are drawn upright).
  PixelRect ScreenBounds(const UiFrame& frame) const;
  // How many pixels one canvas unit of the element is tall on screen, scale included.
  float VerticalPixelScale(const UiFrame& frame) const;

  // The sprite's box stretched over the local rectangle [min, max] of the frame.
  void DrawSprite(const Sprite& sprite, const UiFrame& frame, Vec2 min, Vec2 max, Color tint,
                  const SpriteDrawOptions& options = {}) const;
  void FillRect(const UiFrame& frame, Vec2 min, Vec2 max, Color color, float cornerRadius = 0) const;
  // A plain white box; images without a sprite draw this, so fills and offsets behave the same.
  static const Sprite& WhiteBox();

 private:
  Renderer& renderer_;
  Affine canvasToScreen_;
  float pixelsPerUnit_;
};

}  // namespace eng
