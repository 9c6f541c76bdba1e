#pragma once

#include <string_view>

namespace eng {

// The one place this folder reports problems; rewire it to core's logger once that exists.
void StoreLog(std::string_view message);

}  // namespace eng
