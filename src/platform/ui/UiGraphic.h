#pragma once
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/ui/UiFrame.h"

namespace eng {

class FieldReader;
class UiPainter;

// Something a canvas draws for its object, in the object's UI frame. Raycast targets catch pointer
// presses and hide what lies under them, whether or not anything handles the press.
class UiGraphic : public Component {
 public:
  Color color;
  bool raycastTarget = true;
  // Multiplied into color when drawing; buttons tint their graphic through this, so animations and
  // tweens of color keep working on a tinted graphic.
  Color tint;

  virtual void Draw(UiPainter& painter, const UiFrame& frame) = 0;
  virtual bool HitLocal(const UiFrame& frame, Vec2 local) const { return frame.ContainsLocal(local); }
  Color DrawColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }

 protected:
  // The fields every graphic shares: "color" and "raycastTarget".
  void LoadGraphic(FieldReader& reader);
};

}  // namespace eng
