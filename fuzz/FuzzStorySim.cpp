#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/StorySim.h"

// Splits the input on NUL bytes into the arguments after "sim".
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args(1);
  for (size_t i = 0; i < size && args.size() < 64; ++i) {
    if (data[i] == 0)
      args.emplace_back();
    else
      args.back().push_back(static_cast<char>(data[i]));
  }
  StorySimParse p = ParseStorySimOptions(args);
  if (p.options.has_value() == !p.error.empty()) __builtin_trap();
  return 0;
}
