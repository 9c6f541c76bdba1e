// Driver scripts come from files that testers and bug reports hand over. Whatever the parser
// accepts must be commands a driver can run: known kinds, finite non-negative times, lines inside
// the text and screenshots that stay in the output folder. Anything else is an error naming a line.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/driver/DriverScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  eng::DriverScript::Result r = eng::DriverScript::Parse(text, "fuzz.txt");
  if (!r.ok()) {
    if (!r.commands.empty() || r.error.rfind("fuzz.txt:", 0) != 0) std::abort();
    return 0;
  }
  int lines = 1;
  for (char c : text) lines += c == '\n';
  int previous = 0;
  for (const eng::DriverCommand& c : r.commands) {
    if (c.line <= previous || c.line > lines) std::abort();
    previous = c.line;
    if (!std::isfinite(c.seconds) || c.seconds < 0 || !std::isfinite(c.point.x) || !std::isfinite(c.point.y))
      std::abort();
    if (c.kind == eng::DriverCommand::Kind::Screenshot && !eng::DriverScript::SafeScreenshotPath(c.name)) std::abort();
  }
  return 0;
}
