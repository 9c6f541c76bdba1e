/*
 * Edits an element's layout and converts points between its local space and the screen. The
 * position is kept in the object's transform, while anchors, pivot and size are kept here.
 * Conversions go through canvas space, using a frame worked out from the ancestors on each call.
 */
#include "platform/ui/UiRect.h"

#include <cmath>

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace eng {

void UiRect::Load(FieldReader& reader) {
  reader.Read("anchorMin", anchorMin);
  reader.Read("anchorMax", anchorMax);
  reader.Read("pivot", pivot);
  reader.Read("size", sizeDelta);
  Vec2 anchor;
  // Read after the separate anchors so that it overrides both; "stretch" comes last and also
  // resets the size and position.
  if (reader.Read("anchor", anchor)) anchorMin = anchorMax = anchor;
  bool stretch = false;
  if (reader.Read("stretch", stretch) && stretch) Stretch();
}

Vec2 UiRect::anchoredPosition() const {
  return transform().localPosition();
}

void UiRect::SetAnchoredPosition(Vec2 position) {
  transform().SetLocalPosition(position);
}

void UiRect::SetAnchors(Vec2 min, Vec2 max) {
  anchorMin = min;
  anchorMax = max;
}

void UiRect::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  transform().SetLocalPosition({0, 0});
}

void UiRect::SetSize(Vec2 size) {
  Vec2 parentSize = gameObject().parent() ? UiFrame::Of(*gameObject().parent()).size : Vec2{};
  Vec2 span = anchorMax - anchorMin;
  // Reverses the size rule of UiFrame::Child: to be 200 wide in a parent 500 wide with anchors 0
  // and 1, sizeDelta.x becomes 200 - 500 = -300. Without a parent the span adds nothing.
  sizeDelta = size - Vec2{parentSize.x * span.x, parentSize.y * span.y};
}

Canvas* UiRect::canvas() const {
  return gameObject().GetComponentInParent<Canvas>();
}

std::optional<Vec2> UiRect::LocalToScreen(Vec2 local) const {
  const Canvas* c = canvas();
  if (!c) return std::nullopt;
  return c->CanvasToScreen(Frame().toCanvas.Apply(local));
}

std::optional<Vec2> UiRect::ScreenToLocal(Vec2 screen) const {
  const Canvas* c = canvas();
  UiFrame f = Frame();
  // An element scaled to nothing has no inside to hit.
  if (!c || std::fabs(f.toCanvas.Determinant()) < 1e-12f) return std::nullopt;
  return f.toCanvas.Inverse().Apply(c->ScreenToCanvas(screen));
}

std::optional<Vec2> UiRect::ScreenCenter() const {
  // The local origin is the pivot, so the centre has to be looked up in the frame.
  UiFrame f = Frame();
  return LocalToScreen(f.At({0.5f, 0.5f}));
}

bool UiRect::ContainsScreenPoint(Vec2 screen) const {
  std::optional<Vec2> p = ScreenToLocal(screen);
  // A point that cannot be converted counts as outside.
  return p && Frame().ContainsLocal(*p);
}

}  // namespace eng
