// The catalogue settings are a content file anyone can edit. Whatever FromJson accepts must size the
// new records modestly and consistently; everything else is a ContentError, never another failure.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/core/ContentError.h"
#include "session/DataStory.h"
#include "session/Database.h"
#include "session/Setting.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nlohmann::json json = nlohmann::json::parse(data, data + size, nullptr, false);
  if (json.is_discarded()) return 0;
  Setting s;
  try {
    s = Setting::FromJson(json, "settings.json");
  } catch (const eng::ContentError&) {
    return 0;
  }
  if (s.totalEnemyStory < 1 || s.totalEnemyStory > 100 || s.totalWorldMapStory < 1 || s.totalWorldMapStory > 100 ||
      s.coinDefault < 0 || s.gemDefault < 0 || s.totalWeapon != static_cast<int>(s.listIdWeapon.size()))
    std::abort();
  Database record = Database::CreateNew(s);
  DataStory story = DataStory::CreateNew(s);
  if (record.weapons.size() != s.listIdWeapon.size() || record.characters.size() > s.listIdCharacter.size() ||
      !record.characters.Contains(s.idCharacterDefault) || story.worldMap.size() != size_t(s.totalWorldMapStory))
    std::abort();
  return 0;
}
