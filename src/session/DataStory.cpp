/*
 * Creates, repairs and serializes the story record. Parse reads only the JSON's shape;
 * CheckReferences then compares the record with the catalogue in Setting, and should run before
 * levels are indexed by the frontier.
 */
#include "session/DataStory.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "session/RecordReader.h"
#include "session/Setting.h"

DataStory DataStory::CreateNew(const Setting& setting) {
  DataStory s;
  // With 2 maps and 10 levels this makes two separate lists of ten zeros.
  s.worldMap.assign(setting.totalWorldMapStory, DataWorldMap{std::vector<int>(setting.totalEnemyStory, 0)});
  return s;
}

void DataStory::CheckReferences(const Setting& setting, std::vector<std::string>& problems) {
  for (size_t m = 0; m < worldMap.size(); ++m) {
    auto& level = worldMap[m].level;
    // Only short lists change: with 10 levels expected, 7 entries gain three zeros, while 12
    // entries stay 12.
    if (level.size() < static_cast<size_t>(setting.totalEnemyStory)) {
      problems.push_back("data_storymode.worldMap[" + std::to_string(m) + "] has too few levels");
      level.resize(setting.totalEnemyStory, 0);
    }
    for (int& stars : level)
      if (stars < 0 || stars > 3) {
        problems.push_back("data_storymode.worldMap[" + std::to_string(m) + "] has a star count outside 0..3");
        // A stored 7 becomes 3 and a stored -1 becomes 0.
        stars = std::clamp(stars, 0, 3);
      }
  }
  // Must come before the frontier test, which would otherwise reject every position. Only the maps
  // are taken from the new record; the reward counters keep their values.
  if (worldMap.empty()) {
    problems.push_back("data_storymode.worldMap is empty");
    worldMap = CreateNew(setting).worldMap;
  }
  // The map index is tested before it is used to reach that map's levels; the && order prevents a
  // read past the list.
  bool frontierExists = curWorldMap >= 0 && curWorldMap < static_cast<int>(worldMap.size()) && curProgress >= 0 &&
                        curProgress < static_cast<int>(worldMap[curWorldMap].level.size());
  if (!frontierExists) {
    problems.push_back("data_storymode: the frontier level does not exist");
    curWorldMap = 0;
    curProgress = 0;
  }
  if (progressReward < 0 || curIndexReward < 0) {
    problems.push_back("data_storymode: negative reward progress");
    progressReward = std::max(progressReward, 0);
    curIndexReward = std::max(curIndexReward, 0);
  }
}

std::string DataStory::ToJson() const {
  // The ordered JSON type keeps members in the order they are added instead of sorting them by
  // name.
  nlohmann::ordered_json maps = nlohmann::ordered_json::array();
  for (const auto& m : worldMap) maps.push_back({{"level", m.level}});
  nlohmann::ordered_json j;
  j["worldMap"] = std::move(maps);
  j["curWorldMap"] = curWorldMap;
  j["curProgress"] = curProgress;
  j["progressReward"] = progressReward;
  j["curIndexReward"] = curIndexReward;
  return j.dump();
}

std::optional<DataStory> DataStory::Parse(std::string_view text, std::vector<std::string>& problems) {
  auto json = RecordReader::ParseObject(text, "data_storymode", problems);
  if (!json) return std::nullopt;
  DataStory s;
  RecordReader r(*json, "data_storymode", problems);
  r.ObjectList("worldMap", s.worldMap, [](RecordReader& m, DataWorldMap& map) { m.IntList("level", map.level); });
  r.Int("curWorldMap", s.curWorldMap);
  r.Int("curProgress", s.curProgress);
  r.Int("progressReward", s.progressReward);
  r.Int("curIndexReward", s.curIndexReward);
  return s;
}
