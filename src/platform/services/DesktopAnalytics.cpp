/*
 * Formats each analytics call as a JSON line and appends it to a file. Both writing and the
 * readiness query go through Open, which opens the file once and remembers the outcome.
 */
#include "platform/services/DesktopAnalytics.h"

#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/services/AnalyticsLine.h"
#include "platform/store/DataFolder.h"

namespace eng {

DesktopAnalytics::~DesktopAnalytics() {
  if (file_) std::fclose(file_);
}

void DesktopAnalytics::SetUserId(const std::string& id) {
  Append(AnalyticsLine::UserId(id));
}

void DesktopAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  Append(AnalyticsLine::Event(name, parameters));
}

void DesktopAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
  Append(AnalyticsLine::UserProperty(name, value));
}

bool DesktopAnalytics::ReadyAtOnce() {
  // The setting is tested first, so a run with services off creates no file here.
  return !Settings::Main().GetBool("services_unavailable", false) && Open();
}

bool DesktopAnalytics::Open() {
  // A failed open is not retried, so the warning appears once and later lines are dropped.
  if (!file_ && !openFailed_) {
    std::optional<std::filesystem::path> path = DataFolder::PathOf(kFileName);
    std::error_code ec;
    // The error code keeps this from throwing on a file system error; a missing folder then shows
    // up as a failed fopen.
    if (path) std::filesystem::create_directories(path->parent_path(), ec);
    file_ = path ? std::fopen(path->c_str(), "a") : nullptr;
    if (!file_) {
      openFailed_ = true;
      Log::Warn("analytics: cannot write {}; events are not recorded", kFileName);
    }
  }
  return file_ != nullptr;
}

void DesktopAnalytics::Append(const std::string& line) {
  if (!Open()) return;
  std::fputs(line.c_str(), file_);
  std::fputc('\n', file_);
  std::fflush(file_);
}

}  // namespace eng
