/*
 * Loads a graphic's shared fields and leaves tint as it was.
 */
#include "platform/ui/UiGraphic.h"

#include "platform/core/FieldReader.h"

namespace eng {

void UiGraphic::LoadGraphic(FieldReader& reader) {
  reader.Read("color", color);
  reader.Read("raycastTarget", raycastTarget);
}

}  // namespace eng
