/*
 * Fetches numeric settings over HTTP and keeps them in stages, so that a new reply changes nothing
 * until it is activated. Fetch queues its caller and starts a request unless one is already
 * running; OnReply records the outcome in info_, parks a good reply in fetched_ and answers the
 * queue through Complete. ActivateFetched then moves the parked values into active_, which
 * GetDouble reads before defaults_. LateFrame must run each frame, since the dependency answers
 * and the failure for a missing HTTP client are delivered only there.
 */
#include "platform/services/DesktopRemoteConfig.h"

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/net/HttpClient.h"
#include "platform/services/RemoteConfigReply.h"

namespace eng {

namespace {
constexpr int kDefaultThrottleSeconds = 60;

// Only a plain positive count of seconds is accepted: "120" gives 120 and "200000" is cut to
// 86400. An empty header, zero, a negative number or the HTTP date form, where strtol stops at a
// letter, gives the default 60.
int RetryAfterSeconds(const std::string& header) {
  char* end = nullptr;
  long v = std::strtol(header.c_str(), &end, 10);
  if (header.empty() || *end != '\0' || v <= 0) return kDefaultThrottleSeconds;
  return v > 86400 ? 86400 : static_cast<int>(v);
}
}  // namespace

void DesktopRemoteConfig::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  dependencyWaiters_.push_back(std::move(done));
}

void DesktopRemoteConfig::LateFrame() {
  if (failWithoutClient_) {
    // Cleared before the waiters run, because one of them may call Fetch again and set it anew.
    failWithoutClient_ = false;
    Complete(TaskStatus::Faulted);
  }
  if (dependencyWaiters_.empty()) return;
  DependencyStatus status = Settings::Main().GetBool("services_unavailable", false) ? DependencyStatus::UnavailableOther
                                                                                    : DependencyStatus::Available;
  // The list is taken out before anyone is called, so a callback that asks again joins a fresh
  // list and is answered next frame instead of growing the vector being walked.
  auto waiters = std::move(dependencyWaiters_);
  dependencyWaiters_.clear();
  for (auto& done : waiters)
    if (done) done(status);
}

std::string DesktopRemoteConfig::OffReason() const {
  return Settings::Main().GetString("remote_config_url").empty() ? "no remote_config_url is set" : "";
}

void DesktopRemoteConfig::SetDefaults(const std::map<std::string, int>& defaults) {
  for (const auto& [key, value] : defaults) defaults_[key] = value;
}

void DesktopRemoteConfig::Fetch(std::function<void(TaskStatus)> done) {
  fetchWaiters_.push_back(std::move(done));
  info_.lastFetchStatus = LastFetchStatus::Pending;
  if (request_) return;  // the fetch under way answers every caller

  request_ = HttpRequest::Get(Settings::Main().GetString("remote_config_url"));
  request_->maxReplyBytes = kMaxReplyBytes;
  request_->timeoutSeconds = 15;
  HttpClient* http = HttpClient::Get();
  if (!http) {
    Log::Warn("remote config: no HTTP client installed");
    // Without this reset the next Fetch would take the unsent request for one under way and wait
    // on it for good.
    request_.reset();
    info_.lastFetchStatus = LastFetchStatus::Failure;
    info_.lastFetchFailureReason = FetchFailureReason::Error;
    // The callers hear of this from LateFrame, so no callback runs inside Fetch itself.
    failWithoutClient_ = true;
    return;
  }
  http->Send(request_, [this](HttpRequest& r) { OnReply(r); });
}

void DesktopRemoteConfig::OnReply(HttpRequest& r) {
  // Dropped before any waiter is called, so a waiter that calls Fetch at once starts a new
  // request.
  request_.reset();
  // Failure is assumed from here on: each early return below leaves it standing, and only a parsed
  // reply replaces it.
  info_.lastFetchStatus = LastFetchStatus::Failure;
  info_.lastFetchFailureReason = FetchFailureReason::Error;
  if (!r.done() || r.state() == HttpRequest::State::Failed) {
    Log::Info("remote config: fetch failed: {}", r.error());
    return Complete(TaskStatus::Faulted);
  }
  if (r.status() == 429) {
    info_.lastFetchFailureReason = FetchFailureReason::Throttled;
    info_.throttledEndTime = Clock::now() + std::chrono::seconds(RetryAfterSeconds(r.Header("Retry-After")));
    return Complete(TaskStatus::Faulted);
  }
  if (!r.ok()) {
    Log::Info("remote config: fetch failed: HTTP status {}", r.status());
    return Complete(TaskStatus::Faulted);
  }
  std::string error;
  auto values = RemoteConfigReply::Parse(r.text(), error);
  if (!values) {
    Log::Warn("remote config: reply ignored, stored values kept: {}", error);
    return Complete(TaskStatus::Faulted);
  }
  fetched_ = std::move(values);
  info_.lastFetchStatus = LastFetchStatus::Success;
  info_.fetchTime = Clock::now();
  Complete(TaskStatus::RanToCompletion);
}

void DesktopRemoteConfig::Complete(TaskStatus status) {
  auto waiters = std::move(fetchWaiters_);
  fetchWaiters_.clear();
  for (auto& done : waiters)
    if (done) done(status);
}

bool DesktopRemoteConfig::ActivateFetched() {
  if (!fetched_) return false;
  // The whole map is replaced, not merged: a key that the new reply lacks falls back to its
  // default.
  active_ = std::move(*fetched_);
  fetched_.reset();
  return true;
}

double DesktopRemoteConfig::GetDouble(const std::string& key) const {
  if (auto it = active_.find(key); it != active_.end()) return it->second;
  if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
  return 0;
}

}  // namespace eng
