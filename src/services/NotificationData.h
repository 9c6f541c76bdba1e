#pragma once
#include <string>
#include <string_view>
#include <vector>

// The ids of the scheduled reminders, stored as {"notificationID":[...]} under "notification_data".
struct NotificationData {
  static constexpr const char* kStoreKey = "notification_data";

  std::vector<int> notificationID;

  // An absent, empty or unreadable value gives an empty list.
  static NotificationData Parse(std::string_view text);
  static NotificationData Load();
  std::string ToJson() const;
  void Save() const;
};
