#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"

namespace eng {

struct RichRun {
  std::string text;  // UTF-8, never empty, no line breaks
  int size = 0;      // pixels
  Color color;
};

struct RichLine {
  std::vector<RichRun> runs;
  int size = 0;  // the size in effect where the line starts; gives an empty line its height
};

// The markup labels may carry: <size=45>..</size> (pixels) and <color=#RRGGBB[AA]>..</color>, nested,
// and '\n' line breaks. Text reaches this from outside (player names from the server), so anything
// that is not a well-formed tag is shown as it stands, sizes are clamped and nesting is bounded.
class RichText {
 public:
  static constexpr int kMinSize = 4;
  static constexpr int kMaxSize = 256;
  static constexpr int kMaxDepth = 16;

  static std::vector<RichLine> Parse(std::string_view text, int baseSize, Color baseColor);
  // Into lines, reusing the storage of the lines and runs already there.
  static void Parse(std::string_view text, int baseSize, Color baseColor, std::vector<RichLine>& lines);
  // The text as it shows, without markup.
  static std::string Plain(std::string_view text);
};

}  // namespace eng
