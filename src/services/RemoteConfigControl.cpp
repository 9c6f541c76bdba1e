/*
 * Runs the switches through a chain of callbacks: OnFirstFrame asks for the dependencies,
 * OnDependencies loads the stored values and starts a fetch, and OnFetched applies and stores the
 * result. The Keys() table drives loading, registering, applying and storing alike. A chain that
 * stops early leaves the fields as they were, so readers get a usable value at any time through
 * Current.
 */
#include "services/RemoteConfigControl.h"

#include <fmt/chrono.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>

#include "platform/core/Log.h"
#include "platform/services/AnalyticsService.h"
#include "platform/store/KeyValueStore.h"
#include "services/SessionLookup.h"
#include "session/Manager.h"

using Service = eng::RemoteConfigService;

namespace {

const char* StatusName(Service::DependencyStatus status) {
  return status == Service::DependencyStatus::Available ? "Available" : "UnavailableOther";
}

std::string TimeText(Service::Clock::time_point t) {
  return fmt::format("{:%Y-%m-%d %H:%M:%S} UTC", fmt::gmtime(Service::Clock::to_time_t(t)));
}

}  // namespace

// A new switch needs a field, a row here and a larger array size. With fewer rows than the size
// the code still compiles, but the leftover keys are null.
const std::array<RemoteConfigControl::Key, 11>& RemoteConfigControl::Keys() {
  using R = RemoteConfigControl;
  // Each default repeats the field's initializer in the class, and the two must agree: Current
  // uses the row without an instance, the initializer counts until the stored values are loaded.
  // The store key can differ from the remote key, as joystick's does.
  static const std::array<Key, 11> keys{{
      {"fullads_enable", "fullads_enable", 1, &R::fullads_enable},
      {"banner_enable", "banner_enable", 0, &R::banner_enable},
      {"banner_enable_2", "banner_enable_2", 1, &R::banner_enable_2},
      {"startapp_enable", "startapp_enable", 0, &R::startapp_enable},
      // Spacing between full-screen ads: at least a second, at most a day.
      {"ads_interval", "ads_interval", 20, &R::ads_interval, 1, 86400},
      {"joystick", "remove_joystick", 1, &R::joystick},
      {"ios", "ios", 0, &R::ios},
      {"hide_ads_items", "hide_ads_items", 0, &R::hide_ads_items},
      // A negative wait means the default; a splash waits a minute at most.
      {"time_load_startapp", "time_load_startapp", 6, &R::time_load_startapp, std::numeric_limits<int>::min(), 60},
      {"forceads_endroud_survival", "forceads_endroud_survival", 0, &R::forceads_endroud_survival},
      {"more_game", "more_game", 0, &R::more_game},
  }};
  return keys;
}

// The row is found by comparing member pointers; a field without a row gives 0.
int RemoteConfigControl::Current(int RemoteConfigControl::*field) {
  if (RemoteConfigControl* control = instance.get()) return control->*field;
  for (const Key& key : Keys())
    if (key.field == field) return key.defaultValue;
  return 0;
}

// The 6 repeats the table's default and must change with it. The table's lower bound lets
// negatives through, so a stored -3 stays -3 in the field and becomes 6 only here, while 90 was
// already cut to 60.
int RemoteConfigControl::StartAppWaitSeconds() {
  int seconds = Current(&RemoteConfigControl::time_load_startapp);
  return seconds < 0 ? 6 : seconds;
}

int RemoteConfigControl::ToSwitch(double value) {
  // A plain cast of a value outside int is undefined; operators can type anything.
  if (std::isnan(value)) return 0;
  // The cast below sees only values strictly between the int limits: 2.9 gives 2, -2.9 gives -2
  // and 1e12 stops here.
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

int RemoteConfigControl::Bounded(const Key& key, int value, const char* source) {
  // For ads_interval, 0 becomes 1 and 100000 becomes 86400; a value in range passes without a log
  // line.
  int bounded = std::clamp(value, key.min, key.max);
  if (bounded != value)
    eng::Log::Warn("remote configuration: {} {} of {} is outside {} to {}; {} is used", source, key.remoteKey, value,
                   key.min, key.max, bounded);
  return bounded;
}

void RemoteConfigControl::OnCreated() {
  instance = this;
  // A back end that is ready as soon as it exists (the desktop's file) takes the first scene's events.
  eng::AnalyticsService* analytics = eng::AnalyticsService::Find();
  if (analytics && analytics->ReadyAtOnce())
    if (Manager* manager = FindSessionManager()) manager->firebaseIsReady = true;
}

void RemoteConfigControl::OnFirstFrame() {
  Service* service = Service::Find();
  if (!service) {
    eng::Log::Error("Could not resolve all remote configuration dependencies: no service installed");
    return;
  }
  // The callback may run after this control is gone, so it holds a Ref and tests it instead of
  // capturing a bare this.
  eng::Ref<RemoteConfigControl> self(this);
  service->CheckAndFixDependencies([self](Service::DependencyStatus status) {
    if (self) self->OnDependencies(status);
  });
}

void RemoteConfigControl::OnDependencies(Service::DependencyStatus status) {
  dependencyStatus = status;
  if (status != Service::DependencyStatus::Available) {
    eng::Log::Error("Could not resolve all remote configuration dependencies: {}", StatusName(status));
    return;
  }
  // Opens the gate that TrackerController::IsReady reads. It does not wait for the fetch, so a
  // failed fetch does not hold back analytics.
  if (Manager* manager = FindSessionManager()) manager->firebaseIsReady = true;
  eng::KeyValueStore& store = eng::KeyValueStore::Main();
  std::map<std::string, int> defaults;
  for (const Key& key : Keys()) {
    // Stored values are clamped too, since an earlier run may have saved one outside the present
    // range. The result also becomes the remote default: a stored ads_interval of 45 is registered
    // as 45, not as the table's 20.
    this->*key.field = Bounded(key, store.GetInt(key.storeKey, key.defaultValue), "the stored");
    defaults[key.remoteKey] = this->*key.field;
  }
  Service* service = Service::Find();
  service->SetDefaults(defaults);
  // Leaves loadRemoveConfigSuccess untouched, because no fetched value was applied.
  if (std::string off = service->OffReason(); !off.empty()) {
    eng::Log::Info("Remote configuration is off ({}); the stored values and defaults are used.", off);
    return;
  }
  eng::Log::Info("RemoteConfig configured and ready!");
  FetchDataAsync();
}

void RemoteConfigControl::FetchDataAsync() {
  Service* service = Service::Find();
  if (!service) return;
  eng::Log::Info("Fetching data...");
  eng::Ref<RemoteConfigControl> self(this);
  service->Fetch([self](Service::TaskStatus status) {
    if (self) self->OnFetched(status);
  });
}

// The task status is only logged. Whether values are applied depends on the service's
// lastFetchStatus, read further down.
void RemoteConfigControl::OnFetched(Service::TaskStatus status) {
  switch (status) {
    case Service::TaskStatus::Canceled:
      eng::Log::Info("Fetch canceled.");
      break;
    case Service::TaskStatus::Faulted:
      eng::Log::Info("Fetch encountered an error.");
      break;
    case Service::TaskStatus::RanToCompletion:
      eng::Log::Info("Fetch completed successfully!");
      break;
  }
  Service* service = Service::Find();
  if (!service) return;
  Service::Info info = service->info();
  switch (info.lastFetchStatus) {
    case Service::LastFetchStatus::Pending:
      eng::Log::Info("Latest Fetch call still pending.");
      return;
    case Service::LastFetchStatus::Failure:
      if (info.lastFetchFailureReason == Service::FetchFailureReason::Throttled)
        eng::Log::Info("Fetch throttled until {}", TimeText(info.throttledEndTime));
      else
        eng::Log::Info("Fetch failed for unknown reason");
      return;
    case Service::LastFetchStatus::Success:
      break;
  }
  // Activation comes before the GetDouble calls, which are meant to read the fetched values.
  service->ActivateFetched();
  eng::Log::Info("Remote data loaded and ready (last fetch time {}).", TimeText(info.fetchTime));
  for (const Key& key : Keys())
    this->*key.field = Bounded(key, ToSwitch(service->GetDouble(key.remoteKey)), "the remote");
  loadRemoveConfigSuccess = true;
  eng::KeyValueStore& store = eng::KeyValueStore::Main();
  // Writes the clamped fields, not the raw remote numbers, so the next start loads what this run
  // used.
  for (const Key& key : Keys()) store.SetInt(key.storeKey, this->*key.field);
  store.Save();
  eng::Log::Info("OnRemoteDone {} --", fullads_enable);
}
