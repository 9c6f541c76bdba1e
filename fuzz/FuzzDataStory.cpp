// The story record comes from the key-value store. Whatever Parse accepts must, once repaired,
// point its frontier at a level it has and write a record that reads back unchanged.
#include <cstdint>
#include <cstdlib>

#include "session/DataStory.h"
#include "session/Setting.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Setting setting = Setting::FromContent();
  std::vector<std::string> problems;
  std::optional<DataStory> s = DataStory::Parse({reinterpret_cast<const char*>(data), size}, problems);
  if (!s) return 0;
  s->CheckReferences(setting, problems);
  if (s->curWorldMap < 0 || s->curWorldMap >= static_cast<int>(s->worldMap.size()) || s->curProgress < 0 ||
      s->curProgress >= static_cast<int>(s->worldMap[s->curWorldMap].level.size()))
    std::abort();
  std::string text = s->ToJson();
  std::vector<std::string> again;
  std::optional<DataStory> back = DataStory::Parse(text, again);
  if (!back) std::abort();
  back->CheckReferences(setting, again);
  if (!again.empty() || back->ToJson() != text) std::abort();
  return 0;
}
