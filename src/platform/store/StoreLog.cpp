#include "platform/store/StoreLog.h"

#include <iostream>

namespace eng {

void StoreLog(std::string_view message) {
  std::cerr << "[store] " << message << '\n';
}

}  // namespace eng
