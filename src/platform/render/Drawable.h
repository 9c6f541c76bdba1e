#pragma once

namespace eng {

class Renderer;
class Camera;

// World-space drawing (sprites, lines, particles, world text): drawn each frame through the active
// camera, lowest sortingLayer/sortingOrder first, then in object order.
class WorldDrawable {
 public:
  virtual ~WorldDrawable() = default;
  virtual void DrawWorld(Renderer& renderer, const Camera& camera) = 0;
  int sortingLayer = 0;
  int sortingOrder = 0;
};

// Screen-space drawing on top of the world (UI canvases, toasts, ad overlays), lowest overlayOrder first.
class OverlayDrawable {
 public:
  virtual ~OverlayDrawable() = default;
  virtual void DrawOverlay(Renderer& renderer) = 0;
  int overlayOrder = 0;
};

}  // namespace eng
