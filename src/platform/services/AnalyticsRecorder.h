#pragma once
#include <string>
#include <vector>

#include "platform/services/AnalyticsService.h"

namespace eng {

// Keeps what analytics receive in memory, as the same lines the desktop writer puts in its file;
// for tests and headless tools.
class AnalyticsRecorder : public AnalyticsService {
 public:
  std::vector<std::string> lines;
  bool readyAtOnce = false;  // to act as a back end that needs no dependency check

  bool ReadyAtOnce() override { return readyAtOnce; }

  void SetUserId(const std::string& id) override;
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {}) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;
};

}  // namespace eng
