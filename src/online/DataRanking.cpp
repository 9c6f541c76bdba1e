/*
 * Turns the text of a ranking reply into the player's own row and two lists, refusing text that is
 * not a JSON object.
 */
#include "online/DataRanking.h"

#include <nlohmann/json.hpp>

std::optional<DataRanking> DataRanking::Parse(std::string_view text, std::string& error) {
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) {
    error = "the ranking reply is not a JSON object";
    return std::nullopt;
  }
  DataRanking r;
  if (auto user = json.find("user"); user != json.end()) r.user = FacebookUser::FromJson(*user);
  auto list = [&](const char* key, std::vector<FacebookUser>& out) {
    auto it = json.find(key);
    if (it == json.end() || !it->is_array()) return;
    for (const auto& row : *it) {
      // The cap counts rows kept, not rows read: an entry that is not an object is skipped and
      // uses up no place.
      if (out.size() == kMaxRows) break;
      if (row.is_object()) out.push_back(FacebookUser::FromJson(row));
    }
  };
  list("survival", r.survival);
  list("online", r.online);
  return r;
}
