#pragma once
#include <chrono>
#include <functional>
#include <map>
#include <string>

#include "platform/core/EngineSystem.h"

namespace eng {

// The remote-configuration back end: defaults, a fetch of the operator's values, activation, and
// the outcome of the last fetch. Callbacks run on the main thread, from the frame.
class RemoteConfigService : public EngineSystem {
 public:
  enum class DependencyStatus { Available, UnavailableOther };
  enum class TaskStatus { Canceled, Faulted, RanToCompletion };
  enum class LastFetchStatus { Success, Failure, Pending };
  enum class FetchFailureReason { Error, Throttled };
  using Clock = std::chrono::system_clock;
  struct Info {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Failure;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Error;
    Clock::time_point throttledEndTime{};
    Clock::time_point fetchTime{};  // of the last successful fetch
  };

  // The engine's service, or null when there is no engine or none was installed.
  static RemoteConfigService* Find();

  virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
  virtual void SetDefaults(const std::map<std::string, int>& defaults) = 0;
  // Always asks for fresh values (zero cache expiry).
  virtual void Fetch(std::function<void(TaskStatus)> done) = 0;
  // Makes the last fetched values the ones read; false when there was nothing new.
  virtual bool ActivateFetched() = 0;
  // The activated value of key, else its default, else 0.
  virtual double GetDouble(const std::string& key) const = 0;
  virtual Info info() const = 0;
  // Why no fetch can be made at all (no address configured, say), for one plain log line; empty
  // when the service is configured.
  virtual std::string OffReason() const { return {}; }
};

}  // namespace eng
