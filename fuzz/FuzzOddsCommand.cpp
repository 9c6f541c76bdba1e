/*
 * Builds argument lists from arbitrary bytes and traps when ParseOddsOptions answers them
 * inconsistently.
 */
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "collection/OddsCommand.h"

// Splits the input on NUL bytes into the arguments after "odds".
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args(1);
  // Reading stops once a 64th argument is opened, so that one stays empty.
  for (size_t i = 0; i < size && args.size() < 64; ++i) {
    if (data[i] == 0)
      args.emplace_back();
    else
      args.back().push_back(static_cast<char>(data[i]));
  }
  std::string error;
  std::optional<OddsOptions> o = ParseOddsOptions(args, error);
  // Options and error text must exclude each other: both or neither traps.
  if (o.has_value() == !error.empty()) __builtin_trap();
  if (o && (o->draws < 1 || o->draws > 1'000'000'000 || (o->video && !o->slot))) __builtin_trap();
  return 0;
}
