#pragma once
#include <functional>
#include <string>

// TEMPORARY: stands in for the analytics, advertising, remote-configuration and reachability calls of
// src/services until those headers land; then the session calls them directly and this goes.
namespace SessionAnalytics {
enum class Property { hard_currency_current, sort_currency_current };
void SetUserProperty(Property property, const std::string& value);
void SendUserProperty(const std::string& name, const std::string& value);
void LogPlayModeStart(int typeMode);
void LogLevelUser(const std::string& value);
void LogEvent(const std::string& eventName);
void ShowAdUnit(std::function<void()> actionDone, const std::string& position);
bool IosFeaturesOn();
bool IsReachable();
}  // namespace SessionAnalytics
