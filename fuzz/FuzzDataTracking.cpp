// The play-tracking record comes from the key-value store. Whatever Parse accepts must write a
// record that reads back unchanged, and its favourites must index its own lists.
#include <cstdint>
#include <cstdlib>

#include "session/DataTracking.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> problems;
  std::optional<DataTracking> t = DataTracking::Parse({reinterpret_cast<const char*>(data), size}, problems);
  if (!t) return 0;
  int favourite = DataTracking::FavouriteIndex(t->characters);
  if (!t->characters.empty() && (favourite < 0 || favourite >= static_cast<int>(t->characters.size()))) std::abort();
  std::string text = t->ToJson();
  std::vector<std::string> again;
  std::optional<DataTracking> back = DataTracking::Parse(text, again);
  if (!back || !again.empty() || back->ToJson() != text) std::abort();
  return 0;
}
