#include "platform/ui/Label.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/FieldReader.h"
#include "platform/render/RichText.h"
#include "platform/ui/UiPainter.h"

namespace eng {

namespace {
// The names world text uses too.
constexpr std::array<const char*, 9> kAlignNames = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                    "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                    "LowerLeft",  "LowerCenter",  "LowerRight"};
}  // namespace

void Label::Load(FieldReader& reader) {
  LoadGraphic(reader);
  reader.Read("text", text);
  reader.Read("fontSize", fontSize);
  std::string align;
  if (reader.Read("alignment", align)) {
    size_t i = 0;
    while (i < kAlignNames.size() && align != kAlignNames[i]) ++i;
    if (i == kAlignNames.size()) reader.Fail("alignment", "one of UpperLeft, UpperCenter, ..., LowerRight");
    alignment = static_cast<TextAlign>(i);
  }
}

void Label::Draw(UiPainter& painter, const UiFrame& frame) {
  int pixels = static_cast<int>(std::lround(fontSize * painter.VerticalPixelScale(frame)));
  if (text.empty() || pixels < RichText::kMinSize) return;  // too small to read (a popup scaling in)
  painter.renderer().TextAligned(text, painter.ScreenBounds(frame), std::min(pixels, RichText::kMaxSize), DrawColor(),
                                 alignment);
}

}  // namespace eng
