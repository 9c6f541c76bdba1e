#include "session/DataTracking.h"

#include <nlohmann/json.hpp>

#include "session/RecordReader.h"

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
  std::string error;
  auto json = RecordReader::ParseObject(text, error);
  if (!json) {
    problems.push_back("data_tracking: " + error);
    return std::nullopt;
  }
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
