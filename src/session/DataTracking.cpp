/*
 * Picks the most-played index from a list of counts and converts the tracking record to JSON and
 * back. The member names in ToJson and Parse must match, or a saved value is lost on the next
 * load.
 */
#include "session/DataTracking.h"

#include <nlohmann/json.hpp>

#include "session/RecordReader.h"

int DataTracking::FavouriteIndex(std::span<const int> counts) {
  // Walks up from index 0 taking every count at least as large as the best so far.
  int best = 0;
  // For 2, 5, 5, 1 best moves to 1, then to 2, and stays there. An empty list skips the loop, so
  // counts[0] is not read.
  for (size_t i = 1; i < counts.size(); ++i)
    if (counts[i] >= counts[best]) best = static_cast<int>(i);
  return best;
}

std::string DataTracking::ToJson() const {
  nlohmann::ordered_json j;
  j["maxRound"] = maxRound;
  j["totalSurvival"] = totalSurvival;
  j["total"] = total;
  j["totalWin"] = totalWin;
  j["characters"] = characters;
  j["weapon"] = weapon;
  return j.dump();
}

std::optional<DataTracking> DataTracking::Parse(std::string_view text, std::vector<std::string>& problems) {
  auto json = RecordReader::ParseObject(text, "data_tracking", problems);
  if (!json) return std::nullopt;
  DataTracking t;
  RecordReader r(*json, "data_tracking", problems);
  r.Int("maxRound", t.maxRound);
  r.Int("totalSurvival", t.totalSurvival);
  r.Int("total", t.total);
  r.Int("totalWin", t.totalWin);
  r.IntList("characters", t.characters);
  r.IntList("weapon", t.weapon);
  return t;
}
