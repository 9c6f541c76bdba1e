#pragma once
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/services/AnalyticsParameter.h"

namespace eng {

// The analytics back end: events with text parameters, user properties and the user id.
// Parameters keep the order they are given in.
class AnalyticsService : public EngineSystem {
 public:
  // The engine's service, or null when there is no engine or none was installed.
  static AnalyticsService* Find();

  // True when the back end takes events as soon as it exists, with no dependency check to wait
  // for; otherwise analytics become ready when the remote configuration's check resolves.
  virtual bool ReadyAtOnce() { return false; }

  virtual void SetUserId(const std::string& id) = 0;
  virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {}) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

}  // namespace eng
