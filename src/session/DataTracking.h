#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Play-tracking record, stored under "data_tracking".
struct DataTracking {
  int maxRound = 0;
  int totalSurvival = 0;
  int total = 0;
  int totalWin = 0;
  std::vector<int> characters;  // matches finished per catalogue character index
  std::vector<int> weapon;      // matches finished per weapon catalogue index

  // Index of the largest count; on a tie the higher index wins. 0 for an empty list.
  static int FavouriteIndex(std::span<const int> counts);

  std::string ToJson() const;
  // nullopt when the text is not a JSON object. Members of the wrong type or out of range read as
  // their defaults and are described in `problems`.
  static std::optional<DataTracking> Parse(std::string_view text, std::vector<std::string>& problems);
};
