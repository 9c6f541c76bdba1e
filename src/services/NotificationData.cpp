/*
 * Turns the list of reminder ids into JSON text and back, with the key-value store between runs;
 * Load passes the stored text to Parse, and Save stores what ToJson returns.
 */
#include "services/NotificationData.h"

#include <nlohmann/json.hpp>

#include "platform/store/KeyValueStore.h"

NotificationData NotificationData::Parse(std::string_view text) {
  NotificationData data;
  // With exceptions off, broken text gives a discarded value, which fails the is_object test.
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) return data;
  auto ids = json.find("notificationID");
  if (ids == json.end() || !ids->is_array()) return data;
  // Bad elements are skipped singly: [3, -1, "x", 7] gives 3 and 7.
  for (const auto& id : *ids)
    if (id.is_number_integer() && id.get<int64_t>() >= 0 && id.get<int64_t>() <= 2147483647)
      data.notificationID.push_back(id.get<int>());
  return data;
}

NotificationData NotificationData::Load() {
  return Parse(eng::KeyValueStore::Main().GetString(kStoreKey, ""));
}

std::string NotificationData::ToJson() const {
  return nlohmann::json{{"notificationID", notificationID}}.dump();
}

void NotificationData::Save() const {
  eng::KeyValueStore& store = eng::KeyValueStore::Main();
  store.SetString(kStoreKey, ToJson());
  store.Save();
}
