/*
 * Splits rich text into lines, then walks each line twice: once for the largest ascent, descent
 * and line skip, once to place its runs left to right. Placed entries point into lines_, so the
 * next Reset invalidates them.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>

namespace eng {

void TextLayout::Reset(std::string_view text, int pixelSize, Color color, Font& font) {
  RichText::Parse(text, pixelSize, color, lines_);
  placed_.clear();
  lineWidths_.clear();
  extent_ = {};
  float top = 0;
  int index = 0;
  for (const RichLine& line : lines_) {
    FontMetrics start = font.Metrics(line.size);
    float ascent = line.runs.empty() ? start.ascent : 0;
    float descent = line.runs.empty() ? start.descent : 0;
    float skip = line.runs.empty() ? start.lineSkip : 0;
    for (const RichRun& run : line.runs) {
      FontMetrics m = font.Metrics(run.size);
      ascent = std::max(ascent, m.ascent);
      descent = std::max(descent, m.descent);
      skip = std::max(skip, m.lineSkip);
    }
    float x = 0;
    for (const RichRun& run : line.runs) {
      Vec2 size = font.Measure(run.text, run.size);
      // In a line of ascent 16, a run of ascent 10 starts 6 pixels lower, so both baselines meet.
      placed_.push_back({&run, {x, top + ascent - font.Metrics(run.size).ascent}, size, index});
      x += size.x;
    }
    lineWidths_.push_back(x);
    extent_.x = std::max(extent_.x, x);
    top += std::max(skip, ascent + descent);
    ++index;
  }
  extent_.y = top;
}

}  // namespace eng
