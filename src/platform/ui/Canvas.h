#pragma once
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Vec2.h"
#include "platform/render/Affine.h"
#include "platform/render/Drawable.h"
#include "platform/ui/UiFrame.h"

namespace eng {

class Camera;
class UiGraphic;

// The root of a screen-space UI tree. Canvas units are fixed by the reference resolution and the
// canvas is scaled to the output: matchWidthOrHeight 0 keeps the reference width on screen, 1 the
// reference height, values between blend the two (geometrically). The default reference, 1920 x 1080,
// is the one popups are written for: their off-screen starts at x = +-2200 and y = +-1200 clear it.
// Origin at the screen centre, y up. Draws its objects depth first: children over their parent,
// later siblings over earlier ones; higher overlayOrder ("sortingOrder" in content) draws on top.
class Canvas : public Component, public OverlayDrawable {
 public:
  Vec2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 0;

  // Fields: "referenceResolution" [w, h], "matchWidthOrHeight" (0..1), "sortingOrder".
  void Load(FieldReader& reader) override;

  // Sizes the canvas for an output; drawing does this, so hit tests use the last drawn output.
  void Layout(Vec2 screenSize);
  Vec2 screenSize() const { return screenSize_; }
  float scaleFactor() const { return scale_; }
  Vec2 size() const { return {screenSize_.x / scale_, screenSize_.y / scale_}; }
  UiFrame RootFrame() const { return {{}, size(), {0.5f, 0.5f}}; }
  Affine CanvasToScreenMap() const { return {scale_, 0, 0, -scale_, screenSize_.x / 2, screenSize_.y / 2}; }
  Vec2 CanvasToScreen(Vec2 p) const { return CanvasToScreenMap().Apply(p); }
  Vec2 ScreenToCanvas(Vec2 screen) const;
  // Between the world and canvas units through a camera (pieces flying from the arena to the HUD).
  Vec2 WorldToCanvas(const Camera& camera, Vec2 world) const;
  Vec2 CanvasToWorld(const Camera& camera, Vec2 canvasPoint) const;

  void DrawOverlay(Renderer& renderer) override;
  // The topmost raycast target under a screen point, or null.
  UiGraphic* Raycast(Vec2 screen) const;
  // Every active object under the canvas with its frame, in drawing order.
  void Visit(const std::function<void(GameObject&, const UiFrame&)>& fn) const;

  // Active canvases, the one drawn last (on top) first.
  static std::vector<Canvas*> FrontToBack();

 private:
  Vec2 screenSize_{1280, 720};
  float scale_ = 1280.0f / 1920.0f;
};

}  // namespace eng
