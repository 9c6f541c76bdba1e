// Text tables ship with the game but are edited by hand and by translators. Whatever the parser
// accepts must give named entries, and every text must convert and format without overrunning.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "screens/common/StringResourceManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto entries = StringResourceManager::ParseTable(input, error);
  if (!entries) {
    if (error.rfind("line ", 0) != 0) std::abort();
    return 0;
  }
  for (const auto& [name, text] : *entries) {
    if (name.empty()) std::abort();
    std::string shown = StringResourceManager::Format(StringResourceManager::ConvertPlaceholders(text), {"a", "b"});
    (void)shown;
  }
  return 0;
}
