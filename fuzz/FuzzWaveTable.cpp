// The wave table is edited by hand. Whatever the parser accepts must be rows a wave can be
// spawned from; everything else must be a ContentError, never a crash.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/core/ContentError.h"
#include "survival/CustomMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  try {
    auto table = CustomMap::ParseTable(input, "waves.txt");
    if (table.empty()) std::abort();
    for (const CustomMap& row : table)
      if (row.numberAI < 0 || row.numberAI > 10 || row.SumAttackRound < 0 || row.CountPerLevel() < 0) std::abort();
    (void)CustomMap::ForRound(table, 1000);
  } catch (const eng::ContentError&) {
  }
  return 0;
}
