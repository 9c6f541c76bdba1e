#pragma once
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Vec2.h"
#include "platform/ui/UiFrame.h"

namespace eng {

class Canvas;
class Camera;

// Layout of a UI element inside its parent: anchors (fractions of the parent's rectangle), pivot
// (fraction of its own), and size. The object's local position is the anchored position: the pivot's
// offset from the anchor point, in canvas units. With both anchors equal the size is sizeDelta;
// stretched anchors add the anchored span of the parent.
class UiRect : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};

  // Fields: "anchorMin", "anchorMax", "anchor" (both at once), "pivot", "size" (sizeDelta) and
  // "stretch": true to fill the parent. The anchored position is the object's "position".
  void Load(FieldReader& reader) override;

  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 position);
  void SetAnchors(Vec2 min, Vec2 max);
  // Fills the parent: anchors 0..1, no size offset, centred.
  void Stretch();
  Vec2 Size() const { return Frame().size; }
  // Sets sizeDelta so that the element ends up this size in its current parent.
  void SetSize(Vec2 size);

  UiFrame Frame() const { return UiFrame::Of(gameObject()); }
  Canvas* canvas() const;
  // Screen pixels (origin top-left, y down) of a local point, and back; empty when off any canvas or
  // when the element is scaled to nothing.
  std::optional<Vec2> LocalToScreen(Vec2 local) const;
  std::optional<Vec2> ScreenToLocal(Vec2 screen) const;
  std::optional<Vec2> ScreenCenter() const;
  bool ContainsScreenPoint(Vec2 screen) const;
};

}  // namespace eng
