// A replay file comes from anyone who sends one. Whatever Parse accepts must write a text that reads
// back to the same replay.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "duel/match/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  std::optional<Replay> replay = Replay::Parse({reinterpret_cast<const char*>(data), size}, error);
  if (!replay) {
    if (error.empty()) std::abort();
    return 0;
  }
  std::string text = replay->ToText();
  std::optional<Replay> back = Replay::Parse(text, error);
  if (!back || back->ToText() != text) std::abort();
  return 0;
}
