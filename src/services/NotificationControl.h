#pragma once
#include <ctime>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "services/MyNotification.h"

// Replaces the reminder schedule for the next seven days at every start (content/online/
// notifications.json), and reports once when the app was opened from a reminder.
class NotificationControl : public eng::Component {
 public:
  struct Entry {
    std::string text, callback;
    int64_t delaySeconds = 0;
  };

  static inline eng::Ref<NotificationControl> instance;
  // The instance, made on an object of its own when there is none.
  static NotificationControl* GetInstance();
  // The schedule for a start at `now` (local time): whole seconds from now, truncated.
  static std::vector<Entry> Schedule(std::time_t now);
  static std::string Title();

  void SendNoti(const std::string& title, const std::string& message, int64_t seconds,
                const std::string& callBackMessage);
  void SendNotiSpecial(const std::string& title, const std::string& message, int64_t seconds,
                       const std::string& callBackMessage);
  void SendNotiFreeChest(int64_t time);
  void CancelNoti();
  void CancelDisplay();

  void OnCreated() override;
  void OnApplicationPause(bool paused) override;

 private:
  void ReportOpening();

  MyNotification notification_;
};
