/*
 * Schedules and cancels reminders through the desktop service. Each new id is stored in
 * NotificationData, because the ids must be known again after a restart for the reminders to be
 * cancelled.
 */
#include "services/MyNotification.h"

#include "platform/services/DesktopNotifications.h"
#include "services/NotificationData.h"

void MyNotification::SendPush(const std::string& title, const std::string& des, int64_t timeDelay, bool isSpecial,
                              const std::string& callBack) {
  // Draws from 0 to 2147483646, so an id is never negative.
  int id = std::uniform_int_distribution<int>(0, 2147483646)(random_);
  NotificationData data = NotificationData::Load();
  // The id is added to the stored list and saved before the reminder is scheduled, so a later
  // cancel can find it.
  data.notificationID.push_back(id);
  data.Save();
  if (eng::DesktopNotifications* service = eng::DesktopNotifications::Find())
    service->Schedule(id, title, des, timeDelay, callBack, isSpecial);
}

void MyNotification::CancelAllDisplayNotification() {
  if (eng::DesktopNotifications* service = eng::DesktopNotifications::Find()) service->ClearDisplayed();
}

void MyNotification::CancelAllScheduleNotification() {
  NotificationData data = NotificationData::Load();
  if (eng::DesktopNotifications* service = eng::DesktopNotifications::Find())
    for (int id : data.notificationID) service->Cancel(id);
  data.notificationID.clear();
  data.Save();
}

std::string MyNotification::GetNotificationCallback() {
  eng::DesktopNotifications* service = eng::DesktopNotifications::Find();
  return service ? service->TakeLaunchCallback() : "";
}
