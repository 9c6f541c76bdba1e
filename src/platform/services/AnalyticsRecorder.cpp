/*
 * Turns each call into one JSON line through AnalyticsLine and appends it, so user ids, events and
 * properties share a single list in call order.
 */
#include "platform/services/AnalyticsRecorder.h"

#include "platform/services/AnalyticsLine.h"

namespace eng {

void AnalyticsRecorder::SetUserId(const std::string& id) {
  lines.push_back(AnalyticsLine::UserId(id));
}

void AnalyticsRecorder::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  lines.push_back(AnalyticsLine::Event(name, parameters));
}

void AnalyticsRecorder::SetUserProperty(const std::string& name, const std::string& value) {
  lines.push_back(AnalyticsLine::UserProperty(name, value));
}

}  // namespace eng
