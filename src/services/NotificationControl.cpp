/*
 * Plans the game's reminders from a content table and reports when one of them opened the app. The
 * first instance to be created reports the opening, clears old reminders and schedules a fresh
 * set; later reminders go through the same sender. The callback text given when scheduling is what
 * comes back as the event's value when the reminder is used.
 */
#include "services/NotificationControl.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "services/Constant.h"

namespace {

const nlohmann::json& Table() {
  return eng::Content::Json("online/notifications.json");
}

}  // namespace

// Creates a holder object on first use, so callers need not place one in a scene.
NotificationControl* NotificationControl::GetInstance() {
  if (instance) return instance.get();
  eng::GameObject* holder = eng::Engine::Get().CreateObject("NotificationControl");
  return holder->AddComponent<NotificationControl>();
}

std::string NotificationControl::Title() {
  return Table().value("title", "Skirmora");
}

// Works out the delays from the given time, in local time. With base hour 8 and now 20:00, the
// base lies 43200 seconds back, so a row for day 1 gets 86400 - 43200 = 43200 seconds.
std::vector<NotificationControl::Entry> NotificationControl::Schedule(std::time_t now) {
  std::tm local{};
  localtime_r(&now, &local);
  int hour = local.tm_hour;
  std::tm base = local;
  base.tm_hour = Table().value("baseHour", 8);
  base.tm_min = base.tm_sec = 0;
  // Lets mktime decide whether daylight saving applies at the base hour, which may differ from
  // now.
  base.tm_isdst = -1;
  double baseTime = static_cast<double>(std::mktime(&base));
  std::vector<Entry> out;
  for (const auto& row : Table().at("schedule")) {
    // The window includes its start and excludes its end: from 6 before 12 takes hours 6 to 11. A
    // row without bounds fits any hour.
    if (hour < row.value("startedFrom", 0) || hour >= row.value("startedBefore", 24)) continue;
    double at = baseTime + row.at("day").get<double>() * 86400.0;
    out.push_back({row.at("text").get<std::string>(), row.at("callback").get<std::string>(),
                   static_cast<int64_t>(std::trunc(at - static_cast<double>(now)))});
  }
  return out;
}

void NotificationControl::OnCreated() {
  // A duplicate leaves before touching the reminders, so they are not scheduled twice.
  if (instance && instance.get() != this) {
    engine().Destroy(&gameObject());
    return;
  }
  instance = this;
  ReportOpening();
  gameObject().DontDestroyOnLoad();
  CancelDisplay();
  // Must come before the loop: the new ids join the same stored list, so cancelling afterwards
  // would remove the fresh reminders too.
  CancelNoti();
  for (const Entry& e : Schedule(std::time(nullptr))) SendNotiSpecial(Title(), e.text, e.delaySeconds, e.callback);
}

void NotificationControl::OnApplicationPause(bool paused) {
  // Covers a reminder used while the app was already running. The callback is handed out once, so
  // an ordinary return reports nothing.
  if (!paused) ReportOpening();
}

void NotificationControl::ReportOpening() {
  std::string callback = notification_.GetNotificationCallback();
  if (callback.empty()) return;
  Tessera::Constant::LogFirebaseEvent("push_notification",
                                      {Tessera::Constant::MakeParam("action_name", "notification_enter"),
                                       Tessera::Constant::MakeParam("value", callback)});
}

void NotificationControl::SendNoti(const std::string& title, const std::string& message, int64_t seconds,
                                   const std::string& callBackMessage) {
  notification_.SendPush(title, message, seconds, false, callBackMessage);
}

void NotificationControl::SendNotiSpecial(const std::string& title, const std::string& message, int64_t seconds,
                                          const std::string& callBackMessage) {
  notification_.SendPush(title, message, seconds, true, callBackMessage);
}

// time is the delay in seconds. The reminder's id joins the common list, so CancelNoti removes it
// too.
void NotificationControl::SendNotiFreeChest(int64_t time) {
  const nlohmann::json& chest = Table().at("freeChest");
  SendNotiSpecial(Title(), chest.at("text").get<std::string>(), time, chest.at("callback").get<std::string>());
}

void NotificationControl::CancelNoti() {
  notification_.CancelAllScheduleNotification();
}

void NotificationControl::CancelDisplay() {
  notification_.CancelAllDisplayNotification();
}
