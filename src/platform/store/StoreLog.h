#pragma once

#include <string_view>

namespace eng {

// The one place this folder reports problems: a warning in the engine's log, tagged "store:".
void StoreLog(std::string_view message);

}  // namespace eng
