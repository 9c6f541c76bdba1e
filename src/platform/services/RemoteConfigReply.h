#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// The remote-configuration server's reply: one JSON object whose every member is a finite number,
// e.g. {"fullads_enable": 1, "ads_interval": 30}. Anything else is refused as a whole, so a
// broken reply never half-applies.
class RemoteConfigReply {
 public:
  // nullopt with the reason in `error` when the text is not such an object.
  static std::optional<std::map<std::string, double>> Parse(std::string_view text, std::string& error);
};

}  // namespace eng
