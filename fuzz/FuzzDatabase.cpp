// The player record comes from the key-value store, which a player can edit. Whatever Parse accepts
// must, once brought up to the catalogue and repaired, write a record that reads back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "session/Database.h"
#include "session/Setting.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Setting setting = Setting::FromContent();
  std::vector<std::string> problems;
  std::optional<Database> db = Database::Parse({reinterpret_cast<const char*>(data), size}, problems);
  if (!db) return 0;
  db->BringUpToCatalogue(setting);
  db->CheckReferences(setting, problems);
  std::string text = db->ToJson();

  std::vector<std::string> again;
  std::optional<Database> back = Database::Parse(text, again);
  if (!back || !again.empty()) std::abort();
  back->BringUpToCatalogue(setting);
  back->CheckReferences(setting, again);
  if (!again.empty() || back->ToJson() != text) std::abort();
  return 0;
}
