/*
 * Works out an element's frame by recursion up the parent chain. Of stops at a canvas or at an
 * object without a parent, and Child then composes one level at a time on the way back.
 */
#include "platform/ui/UiFrame.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

namespace eng {

UiFrame UiFrame::Child(const UiFrame& parent, const GameObject& child) {
  const Transform& t = child.transform();
  UiFrame f;
  Vec2 anchorPoint;  // in the parent's local space
  if (const UiRect* r = child.GetComponent<UiRect>()) {
    Vec2 span = r->anchorMax - r->anchorMin;
    f.size = r->sizeDelta + Vec2{parent.size.x * span.x, parent.size.y * span.y};
    f.pivot = r->pivot;
    // The pivot's share of the anchored span: with x anchors 0 and 1 and pivot 0.25 in a
    // centre-pivoted parent 200 wide, x is -100 + 200 * 0.25 = -50.
    anchorPoint = parent.At(r->anchorMin + Vec2{span.x * r->pivot.x, span.y * r->pivot.y});
  }
  f.toCanvas = parent.toCanvas * Affine::TRS(anchorPoint + t.localPosition(), t.localRotation(), t.localScale());
  return f;
}

UiFrame UiFrame::Of(const GameObject& object) {
  if (const Canvas* canvas = object.GetComponent<Canvas>()) return canvas->RootFrame();
  if (!object.parent()) {
    const Transform& t = object.transform();
    return {Affine::TRS(t.Position(), t.Rotation(), t.LossyScale()), {}, {0.5f, 0.5f}};
  }
  return Child(Of(*object.parent()), object);
}

}  // namespace eng
