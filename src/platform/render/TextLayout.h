#pragma once
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vec2.h"
#include "platform/render/Font.h"
#include "platform/render/RichText.h"

namespace eng {

// Rich text laid out left-aligned from a top-left origin: lines stacked by their tallest run, runs
// of different sizes sharing the line's baseline. Both renderers measure through this, so headless
// layout matches what a window shows.
class TextLayout {
 public:
  struct Placed {
    const RichRun* run;
    Vec2 offset;  // top-left of the run from the text's top-left, pixels
    Vec2 extent;
    int line;
  };

  TextLayout() = default;
  TextLayout(std::string_view text, int pixelSize, Color color, Font& font) { Reset(text, pixelSize, color, font); }
  TextLayout(const TextLayout&) = delete;
  TextLayout& operator=(const TextLayout&) = delete;

  // Lays out another text in this layout's storage.
  void Reset(std::string_view text, int pixelSize, Color color, Font& font);

  const std::vector<Placed>& placed() const { return placed_; }
  const std::vector<float>& lineWidths() const { return lineWidths_; }
  Vec2 extent() const { return extent_; }

 private:
  std::vector<RichLine> lines_;
  std::vector<Placed> placed_;
  std::vector<float> lineWidths_;
  Vec2 extent_;
};

}  // namespace eng
