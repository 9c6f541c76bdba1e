#pragma once
#include "platform/core/Vec2.h"
#include "platform/render/Affine.h"

namespace eng {

class GameObject;

// Where a UI element sits: its local space (pivot at the origin, canvas units) mapped into the
// canvas (origin at the canvas centre, y up), and its rectangle in that local space.
struct UiFrame {
  Affine toCanvas;
  Vec2 size;
  Vec2 pivot{0.5f, 0.5f};

  Vec2 Min() const { return {-pivot.x * size.x, -pivot.y * size.y}; }
  Vec2 Max() const { return {(1 - pivot.x) * size.x, (1 - pivot.y) * size.y}; }
  // A point of the rectangle given in 0..1 of its width and height from the lower left corner.
  Vec2 At(Vec2 normalized) const { return Min() + Vec2{size.x * normalized.x, size.y * normalized.y}; }
  bool ContainsLocal(Vec2 p) const {
    Vec2 lo = Min(), hi = Max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
  }

  // The frame of a child object: a UiRect places it by anchors, pivot and size; any other object sits
  // at its parent's pivot with no size. Either way its transform moves, turns and scales it.
  static UiFrame Child(const UiFrame& parent, const GameObject& child);
  // Walks up to the object's canvas; an object outside any canvas gets its own transform.
  static UiFrame Of(const GameObject& object);
};

}  // namespace eng
