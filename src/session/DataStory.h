#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "session/DataWorldMap.h"

struct Setting;

// Story record, stored under "data_storymode".
struct DataStory {
  std::vector<DataWorldMap> worldMap;
  int curWorldMap = 0;     // world map of the first level not yet won
  int curProgress = 0;     // that level's index within curWorldMap
  int progressReward = 0;  // starred wins toward the next story reward
  int curIndexReward = 0;

  // A record with levels for every map of the catalogue.
  static DataStory CreateNew(const Setting& setting);
  // A damaged record is made usable: short level lists padded, stars kept within 0..3, a frontier
  // outside the maps moved back to the first level; each repair is described in `problems`.
  void CheckReferences(const Setting& setting, std::vector<std::string>& problems);

  std::string ToJson() const;
  // Same contract as DataTracking::Parse.
  static std::optional<DataStory> Parse(std::string_view text, std::vector<std::string>& problems);
};
