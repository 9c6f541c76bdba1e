#pragma once
#include <string>
#include <string_view>

#include "platform/render/TextAlign.h"
#include "platform/ui/UiGraphic.h"

namespace eng {

// Text in the element's box, placed by alignment. fontSize is in canvas units, so text scales with
// the canvas and the element. Markup (<size=..>, <color=..>) and line breaks go to the renderer.
// Labels catch no pointer presses unless told to, so a caption never blocks the button under it.
class Label : public UiGraphic {
 public:
  Label() { raycastTarget = false; }

  std::string text;
  float fontSize = 40;
  TextAlign alignment = TextAlign::MiddleCenter;

  // Fields: "text", "fontSize", "color", "alignment" ("UpperLeft" ... "LowerRight"), "raycastTarget".
  void Load(FieldReader& reader) override;
  void Draw(UiPainter& painter, const UiFrame& frame) override;
  // Into the label's own buffer, so a text that changes every second reuses it.
  void SetText(std::string_view value) { text.assign(value); }

  // Size tags are in canvas units like fontSize; the renderer wants pixels. Rewrites each
  // well-formed <size=N> by scale and leaves everything else as it stands (texts may come from
  // outside, such as player names).
  static std::string ScaleSizeTags(std::string_view text, float scale);

 private:
  std::string scaled_, scaledFrom_;  // the last text with size tags, as drawn at scaledAt_
  float scaledAt_ = 0;
};

}  // namespace eng
