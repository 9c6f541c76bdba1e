#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "online/FacebookUser.h"

// The reply of the ranking request: the asking player's own row and the two lists.
struct DataRanking {
  FacebookUser user;
  std::vector<FacebookUser> survival;
  std::vector<FacebookUser> online;

  // Rows beyond this are dropped: the screens ask for 50 and the server gives at most 100.
  static constexpr size_t kMaxRows = 100;

  // Nullopt with `error` set when the text is not a JSON object; missing parts stay empty.
  static std::optional<DataRanking> Parse(std::string_view text, std::string& error);
};
