#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "duel/match/DuelCommandLine.h"

// Splits the input on NUL bytes into arguments; the first byte picks the match or the sim parser.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::vector<std::string> args(1);
  for (size_t i = 1; i < size && args.size() < 64; ++i) {
    if (data[i] == 0)
      args.emplace_back();
    else
      args.back().push_back(static_cast<char>(data[i]));
  }
  if (data[0] & 1) {
    SimParse p = ParseSimOptions(args);
    if (p.options.has_value() == !p.error.empty()) __builtin_trap();
  } else {
    MatchParse p = ParseMatchOptions(args);
    if (p.options.has_value() == !p.error.empty()) __builtin_trap();
  }
  return 0;
}
