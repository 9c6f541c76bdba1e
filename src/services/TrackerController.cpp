/*
 * Filters typed records down to an event name with parameters and passes them to the analytics
 * service. Both senders check IsReady first, and a record that arrives too early is dropped, not
 * queued.
 */
#include "services/TrackerController.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/DeviceInfo.h"
#include "services/SessionLookup.h"
#include "session/Manager.h"

bool TrackerController::IsReady() {
  Manager* manager = FindSessionManager();
  return manager && manager->firebaseIsReady;
}

void TrackerController::OnCreated() {
  // A duplicate leaves before it can replace the instance or set the user id again.
  if (instance && instance.get() != this) {
    engine().Destroy(&gameObject());
    return;
  }
  instance = this;
  gameObject().DontDestroyOnLoad();
  if (eng::AnalyticsService* analytics = eng::AnalyticsService::Find())
    analytics->SetUserId(eng::DeviceInfo::UniqueIdentifier());
}

void TrackerController::LogEvent(const TrackerFields& fields) {
  if (!IsReady()) return;
  std::optional<std::string> eventName;
  std::vector<eng::AnalyticsParameter> parameters;
  for (const TrackerField& field : fields) {
    // With the texts "level_end", "NONE" and "4", the event is level_end and its only parameter is
    // the third field. Parameters carry the field's name, whereas the event field's own name is
    // not sent.
    if (!field.text || *field.text == NONE) continue;
    if (!eventName)
      eventName = *field.text;
    else
      parameters.push_back({field.name, *field.text});
  }
  // A record with no kept field has no event name, so nothing is sent.
  if (!eventName) return;
  if (enableLog) {
    std::string line = *eventName;
    for (const auto& p : parameters) line += " " + p.name + "=" + p.value;
    eng::Log::Debug("analytics: {}", line);
  }
  if (eng::AnalyticsService* analytics = eng::AnalyticsService::Find()) analytics->LogEvent(*eventName, parameters);
}

void TrackerController::SetUserProperties(const USER_PROPERTIES& record) {
  if (!IsReady()) return;
  if (eng::AnalyticsService* analytics = eng::AnalyticsService::Find())
    analytics->SetUserProperty(record.Name(), record.value);
}
