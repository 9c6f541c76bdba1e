// The reminder schedule and the ids of the scheduled reminders come back from saved data. Whatever
// parses stays within the limits and survives a round trip unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/Log.h"
#include "platform/services/DesktopNotifications.h"
#include "services/NotificationData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (eng::Log::SetMinimumLevel(eng::LogLevel::Error), true);
  (void)quiet;
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (auto list = eng::DesktopNotifications::Parse(text, error)) {
    if (list->size() > 64) std::abort();
    auto again = eng::DesktopNotifications::Parse(eng::DesktopNotifications::ToJson(*list), error);
    if (!again || again->size() != list->size()) std::abort();
    for (size_t i = 0; i < list->size(); ++i)
      if ((*again)[i].id != (*list)[i].id || (*again)[i].due != (*list)[i].due ||
          (*again)[i].callback != (*list)[i].callback)
        std::abort();
  } else if (error.empty()) {
    std::abort();
  }
  NotificationData ids = NotificationData::Parse(text);
  for (int id : ids.notificationID)
    if (id < 0) std::abort();
  if (NotificationData::Parse(ids.ToJson()).notificationID != ids.notificationID) std::abort();
  return 0;
}
