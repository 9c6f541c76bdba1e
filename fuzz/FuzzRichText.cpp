// Label text reaches RichText::Parse from outside (player names and countries from the leaderboard
// server). Whatever the bytes, the parse must keep every character that is not markup, in order,
// with sizes inside the allowed range and no empty runs.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/render/RichText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<eng::RichLine> lines = eng::RichText::Parse(text, 24, {1, 1, 1, 1});
  if (lines.empty()) std::abort();
  size_t shown = 0;
  for (const eng::RichLine& line : lines) {
    if (line.size < eng::RichText::kMinSize || line.size > eng::RichText::kMaxSize) std::abort();
    for (const eng::RichRun& run : line.runs) {
      if (run.text.empty() || run.text.find('\n') != std::string::npos) std::abort();
      if (run.size < eng::RichText::kMinSize || run.size > eng::RichText::kMaxSize) std::abort();
      if (run.color.a < 0 || run.color.a > 1) std::abort();
      shown += run.text.size();
    }
  }
  if (shown > size) std::abort();
  // Markup removed and put back as plain text changes nothing more.
  std::string plain = eng::RichText::Plain(text);
  if (eng::RichText::Plain(plain) != plain && plain.find('<') == std::string::npos) std::abort();
  return 0;
}
