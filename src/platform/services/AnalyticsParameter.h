#pragma once
#include <string>

namespace eng {

// One text parameter of an analytics event.
struct AnalyticsParameter {
  std::string name;
  std::string value;
  bool operator==(const AnalyticsParameter&) const = default;
};

}  // namespace eng
