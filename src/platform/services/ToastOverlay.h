#pragma once
#include "platform/core/Component.h"
#include "platform/render/Drawable.h"

namespace eng {

// Draws the current toast (short system message) near the bottom of the screen, over everything.
// One lives on a persistent object for the whole run.
class ToastOverlay : public Component, public OverlayDrawable {
 public:
  ToastOverlay() { overlayOrder = 1000000; }
  void DrawOverlay(Renderer& renderer) override;
};

}  // namespace eng
