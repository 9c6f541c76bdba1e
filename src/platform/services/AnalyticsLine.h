#pragma once
#include <string>
#include <vector>

#include "platform/services/AnalyticsParameter.h"

namespace eng {

// The one-line JSON forms of what analytics receive, shared by the file writer and the recorder:
//   {"event":"unlock_item","params":{"type_item":"_character","action_name":"_unlock"}}
//   {"user_property":"current_coin","value":"150"}
//   {"user_id":"3f2a..."}
// Parameters appear in the order sent.
class AnalyticsLine {
 public:
  static std::string Event(const std::string& name, const std::vector<AnalyticsParameter>& parameters);
  static std::string UserProperty(const std::string& name, const std::string& value);
  static std::string UserId(const std::string& id);
};

}  // namespace eng
