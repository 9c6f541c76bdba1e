/*
 * Reads an opponent's name, country and picture address from a reply, cutting long texts through
 * online_json::Read and leaving avatar null for a later download.
 */
#include "online/OpponentUser.h"

#include "online/OnlineJson.h"

std::optional<OpponentUser> OpponentUser::Parse(std::string_view text, std::string& error) {
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) {
    error = "the opponent reply is not a JSON object";
    return std::nullopt;
  }
  OpponentUser o;
  online_json::Read(json, "name", o.name);
  online_json::Read(json, "country", o.country);
  online_json::Read(json, "picture", o.picture);
  return o;
}
