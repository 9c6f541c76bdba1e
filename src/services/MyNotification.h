#pragma once
#include <random>
#include <string>

// Talks to the platform's notification service (on the desktop, the reminders `skirmora notify`
// shows) and remembers the ids it scheduled in NotificationData.
class MyNotification {
 public:
  void SendPush(const std::string& title, const std::string& des, int64_t timeDelay, bool isSpecial,
                const std::string& callBack = "");
  void CancelAllDisplayNotification();
  void CancelAllScheduleNotification();
  // The callback text of the reminder that opened the app, once; empty otherwise.
  std::string GetNotificationCallback();

 private:
  std::mt19937 random_{std::random_device{}()};  // ids need no repeatable draw, so not the game's
};
