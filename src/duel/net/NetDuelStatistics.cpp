#include "duel/net/NetDuelStatistics.h"

#include <optional>
#include <vector>

#include "platform/store/KeyValueStore.h"
#include "session/CountUp.h"
#include "session/Database.h"
#include "session/GameParameter.h"

bool NetDuelStatistics::Count(eng::KeyValueStore& store, int rounds, std::string& problem) {
  int decided = store.GetInt(GameParameter::Count_Bo, 1);
  CountUp(decided);
  store.SetInt(GameParameter::Count_Bo, decided);
  if (!store.HasKey(GameParameter::paragon)) return true;  // no record yet: the first launch makes it
  std::optional<eng::StoreEntry> entry = store.Entry(GameParameter::paragon);
  std::vector<std::string> problems;
  std::optional<Database> record;
  if (entry && entry->type == eng::ValueType::String) record = Database::Parse(entry->value, problems);
  if (!record || !problems.empty()) {
    problem = "the player record could not be read";
    for (const std::string& p : problems) problem += "; " + p;
    return false;
  }
  // Each round started counts, and a decided match lifts the counter past the first few matches.
  for (int i = 0; i < rounds; ++i) CountUp(record->countPlayNoAds);
  if (record->countPlayNoAds <= 3) record->countPlayNoAds = 4;
  store.SetString(GameParameter::paragon, record->ToJson());
  return true;
}
