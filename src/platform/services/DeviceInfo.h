#pragma once
#include <string>

namespace eng {

class DeviceInfo {
 public:
  // A random identifier made on first use and kept in the data folder ("device_id"), so it stays
  // the same across runs of this install, as a phone's device id does.
  static std::string UniqueIdentifier();
};

}  // namespace eng
