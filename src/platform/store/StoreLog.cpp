/*
 * Logs the message as a warning, passed as a format argument, never as the format.
 */
#include "platform/store/StoreLog.h"

#include "platform/core/Log.h"

namespace eng {

void StoreLog(std::string_view message) {
  Log::Warn("store: {}", message);
}

}  // namespace eng
