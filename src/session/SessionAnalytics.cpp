/*
 * Writes analytics calls to the debug log, completes an ad request at once and answers
 * reachability from a setting.
 */
#include "session/SessionAnalytics.h"

#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace SessionAnalytics {
void SetUserProperty(Property property, const std::string& value) {
  eng::Log::Debug("user property {} = {}", static_cast<int>(property), value);
}
void SendUserProperty(const std::string& name, const std::string& value) {
  eng::Log::Debug("user property {} = {}", name, value);
}
void LogPlayModeStart(int typeMode) {
  eng::Log::Debug("play_mode start {}", typeMode);
}
void LogLevelUser(const std::string& value) {
  eng::Log::Debug("level_user {}", value);
}
void LogEvent(const std::string& eventName) {
  eng::Log::Debug("event {}", eventName);
}
// The continuation runs before this returns, so callers must have their state ready first; an
// empty function would throw.
void ShowAdUnit(std::function<void()> actionDone, const std::string& position) {
  actionDone();
}
bool IosFeaturesOn() {
  return false;
}
// A missing "offline" setting counts as online.
bool IsReachable() {
  return !eng::Settings::Main().GetBool("offline", false);
}
}  // namespace SessionAnalytics
