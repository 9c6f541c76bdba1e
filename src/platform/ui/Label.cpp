/*
 * Draws a text at the pixel size its canvas size comes to, handing layout and markup to the
 * renderer. Load fills the fields; Draw works out the pixels and, for texts with size tags, passes
 * them through ScaleSizeTags first. That result is kept in the label until the text or the scale
 * changes.
 */
#include "platform/ui/Label.h"

#include <algorithm>
#include <array>
#include <cctype>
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
    // The position in kAlignNames is used as the enum value, so the names must stay in the order
    // of TextAlign.
    alignment = static_cast<TextAlign>(i);
  }
}

// Copies character by character until a complete tag matches, then writes the scaled tag and skips
// past the old one. At 0.5, "<size=40>Hi</size>" becomes "<size=20>Hi</size>"; "<size=>" and a
// number of seven digits pass unchanged.
std::string Label::ScaleSizeTags(std::string_view text, float scale) {
  constexpr std::string_view kOpen = "<size=";
  constexpr size_t kMaxDigits = 6;  // more is no size anyone means; the renderer shows it as written
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (text.substr(i, kOpen.size()) == kOpen) {
      size_t start = i + kOpen.size(), end = start;
      while (end < text.size() && end - start < kMaxDigits && std::isdigit(static_cast<unsigned char>(text[end])))
        ++end;
      if (end > start && end < text.size() && text[end] == '>') {
        // The digit limit keeps stol within the range of long, so it cannot throw. The lower bound
        // of 1 stops small sizes rounding to 0.
        long size = std::lround(std::stol(std::string(text.substr(start, end - start))) * scale);
        out += std::string(kOpen) + std::to_string(std::max(1L, size)) + ">";
        i = end + 1;
        continue;
      }
    }
    out += text[i++];
  }
  return out;
}

void Label::Draw(UiPainter& painter, const UiFrame& frame) {
  int pixels = static_cast<int>(std::lround(fontSize * painter.VerticalPixelScale(frame)));
  if (text.empty() || pixels < RichText::kMinSize) return;  // too small to read (a popup scaling in)
  // Taken from the rounded pixels so tags keep their ratio to the base size: fontSize 40 at 0.51
  // gives 20 pixels and scale 0.5, so <size=80> becomes 40.
  float scale = static_cast<float>(pixels) / fontSize;
  // Drawn every frame: size tags are scaled again only when the text or its scale changed.
  std::string_view shown = text;
  if (text.find("<size=") != std::string::npos) {
    if (text != scaledFrom_ || scale != scaledAt_) {
      scaled_ = ScaleSizeTags(text, scale);
      scaledFrom_ = text;
      scaledAt_ = scale;
    }
    // A view into the member, which outlives the draw call below.
    shown = scaled_;
  }
  painter.renderer().TextAligned(shown, painter.ScreenBounds(frame), std::min(pixels, RichText::kMaxSize), DrawColor(),
                                 alignment);
}

}  // namespace eng
