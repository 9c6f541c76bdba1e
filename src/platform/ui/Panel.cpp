/*
 * Reads the common graphic fields and its own, then draws the sprite over the whole frame if one
 * is set, or else a filled rectangle with the corner radius.
 */
#include "platform/ui/Panel.h"

#include "platform/core/FieldReader.h"
#include "platform/render/Atlas.h"
#include "platform/ui/UiPainter.h"

namespace eng {

void Panel::Load(FieldReader& reader) {
  LoadGraphic(reader);
  Atlas::ReadField(reader, "sprite", sprite);
  reader.Read("cornerRadius", cornerRadius);
}

void Panel::Draw(UiPainter& painter, const UiFrame& frame) {
  if (sprite)
    painter.DrawSprite(*sprite, frame, frame.Min(), frame.Max(), DrawColor());
  else
    painter.FillRect(frame, frame.Min(), frame.Max(), DrawColor(), cornerRadius);
}

}  // namespace eng
