#pragma once
#include <cstdio>
#include <string>

#include "platform/services/AnalyticsService.h"

namespace eng {

// Appends one JSON line per event, user property and user id to "analytics.jsonl" in the data
// folder (see AnalyticsLine), flushed at once so a crash loses nothing already sent. The file is
// opened on first use, so a run that sends nothing and never asks for readiness leaves none behind.
class DesktopAnalytics : public AnalyticsService {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  DesktopAnalytics() = default;
  ~DesktopAnalytics() override;

  void SetUserId(const std::string& id) override;
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {}) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;
  // Ready the moment its file is open; never with the `services_unavailable` setting.
  bool ReadyAtOnce() override;

 private:
  bool Open();
  void Append(const std::string& line);
  std::FILE* file_ = nullptr;
  bool openFailed_ = false;
};

}  // namespace eng
