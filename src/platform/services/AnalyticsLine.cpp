#include "platform/services/AnalyticsLine.h"

#include <nlohmann/json.hpp>

namespace eng {

namespace {
// Names and values come from game code and from players (a display name, a social id): dump with
// replacement so that bad UTF-8 never throws.
std::string Dump(const nlohmann::ordered_json& j) {
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
}  // namespace

std::string AnalyticsLine::Event(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const AnalyticsParameter& p : parameters) params[p.name] = p.value;
  return Dump({{"event", name}, {"params", std::move(params)}});
}

std::string AnalyticsLine::UserProperty(const std::string& name, const std::string& value) {
  return Dump({{"user_property", name}, {"value", value}});
}

std::string AnalyticsLine::UserId(const std::string& id) {
  return Dump({{"user_id", id}});
}

}  // namespace eng
