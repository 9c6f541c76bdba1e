/*
 * Scales a UI tree to the output, draws it and finds what lies under a point. Drawing and hit
 * testing share Visit, which walks active objects parent first and hands each its frame, so both
 * agree on order and placement. Layout sets the screen size and scale that the conversions between
 * screen, canvas and world rely on, so it has to run before them when the output changes.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/MathUtil.h"
#include "platform/render/Camera.h"
#include "platform/render/CastCache.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiPainter.h"

namespace eng {

namespace {

// Shared by every canvas: the UI is walked each frame, component by component.
thread_local CastCache<Canvas> canvasCasts;
thread_local CastCache<UiGraphic> graphicCasts;

// Destroyed components can still be in the list, so they are skipped here.
bool HoldsCanvas(const GameObject& o) {
  for (const auto& c : o.components())
    if (!c->destroyed() && canvasCasts.Find(*c)) return true;
  return false;
}

void VisitTree(GameObject& o, const UiFrame& frame, const std::function<void(GameObject&, const UiFrame&)>& fn) {
  fn(o, frame);
  for (GameObject* child : o.children()) {
    // A canvas inside another is a root of its own and draws itself in its own order.
    if (child->destroyed() || !child->activeSelf() || HoldsCanvas(*child)) continue;
    VisitTree(*child, UiFrame::Child(frame, *child), fn);
  }
}

}  // namespace

void Canvas::Load(FieldReader& reader) {
  reader.Read("referenceResolution", referenceResolution);
  reader.Read("matchWidthOrHeight", matchWidthOrHeight);
  reader.Read("sortingOrder", overlayOrder);
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0)
    reader.Fail("referenceResolution", "a positive width and height");
}

void Canvas::Layout(Vec2 screen) {
  // An empty output, such as a minimised window, keeps the last layout and avoids a logarithm of
  // zero.
  if (screen.x <= 0 || screen.y <= 0) return;
  screenSize_ = screen;
  // Blending logarithms makes the mix geometric: 3840 x 1080 against 1920 x 1080 gives 1 and 0, so
  // a match of 0.5 yields 2^0.5, about 1.41.
  float byWidth = std::log2(screen.x / referenceResolution.x);
  float byHeight = std::log2(screen.y / referenceResolution.y);
  scale_ = std::exp2(Lerp(byWidth, byHeight, Clamp01(matchWidthOrHeight)));
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
  // Screen y runs down from the top left, canvas y up from the centre. At 1280 x 720 and scale
  // 2/3, screen (0, 0) becomes (-960, 540).
  return {(screen.x - screenSize_.x / 2) / scale_, (screenSize_.y / 2 - screen.y) / scale_};
}

Vec2 Canvas::WorldToCanvas(const Camera& camera, Vec2 world) const {
  return ScreenToCanvas(camera.WorldToScreen(world));
}

Vec2 Canvas::CanvasToWorld(const Camera& camera, Vec2 canvasPoint) const {
  return camera.ScreenToWorld(CanvasToScreen(canvasPoint));
}

void Canvas::Visit(const std::function<void(GameObject&, const UiFrame&)>& fn) const {
  if (gameObject().activeInHierarchy()) VisitTree(gameObject(), RootFrame(), fn);
}

void Canvas::DrawOverlay(Renderer& renderer) {
  if (!isActiveAndEnabled()) return;
  // Must come before the painter is built, which takes the new map and scale.
  Layout(renderer.OutputSize());
  UiPainter painter(renderer, CanvasToScreenMap(), scale_);
  // Drawn every frame: the components are walked in place rather than listed.
  Visit([&](GameObject& o, const UiFrame& frame) {
    for (size_t i = 0; i < o.components().size(); ++i) {
      Component* c = o.components()[i].get();
      if (c->destroyed()) continue;
      if (auto* g = graphicCasts.Find(*c); g && g->isActiveAndEnabled()) g->Draw(painter, frame);
    }
  });
}

UiGraphic* Canvas::Raycast(Vec2 screen) const {
  Vec2 point = ScreenToCanvas(screen);
  UiGraphic* hit = nullptr;
  Visit([&](GameObject& o, const UiFrame& frame) {
    // An object scaled to zero has no inverse map and cannot be hit.
    if (std::fabs(frame.toCanvas.Determinant()) < 1e-12f) return;
    Vec2 local = frame.toCanvas.Inverse().Apply(point);
    // Later hits replace earlier ones: the walk follows drawing order, so the last match is the
    // one on top.
    for (UiGraphic* g : o.GetComponents<UiGraphic>())
      if (g->raycastTarget && g->isActiveAndEnabled() && g->HitLocal(frame, local)) hit = g;
  });
  return hit;
}

std::vector<Canvas*> Canvas::FrontToBack() {
  std::vector<Canvas*> all;
  for (Canvas* c : Engine::Get().FindObjectsOfType<Canvas>())
    if (c->enabled()) all.push_back(c);
  // Drawn lowest order first and, within an order, in object order: so the front is the reverse.
  std::stable_sort(all.begin(), all.end(), [](Canvas* a, Canvas* b) { return a->overlayOrder < b->overlayOrder; });
  // Orders A 0, B 1, C 0 sort to A, C, B and reverse to B, C, A.
  std::reverse(all.begin(), all.end());
  return all;
}

}  // namespace eng
