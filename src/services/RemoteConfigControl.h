#pragma once
#include <array>
#include <limits>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/services/RemoteConfigService.h"

// The operators' integer switches: loaded from the key-value store at start, registered as remote
// defaults, fetched, and on success applied and stored for the next start. Also makes analytics
// ready (the session manager's firebaseIsReady) once the service's dependencies resolve.
class RemoteConfigControl : public eng::Component {
 public:
  static inline eng::Ref<RemoteConfigControl> instance;
  // Set once fetched values have been applied; read by the splash. Static so that it outlives
  // the scene this control was made in.
  static inline bool loadRemoveConfigSuccess = false;

  int fullads_enable = 1;
  int banner_enable = 0;
  int banner_enable_2 = 1;
  int startapp_enable = 0;
  int ads_interval = 20;
  int joystick = 1;
  int ios = 0;
  int hide_ads_items = 0;
  int time_load_startapp = 6;
  int forceads_endroud_survival = 0;
  int more_game = 0;
  eng::RemoteConfigService::DependencyStatus dependencyStatus =
      eng::RemoteConfigService::DependencyStatus::UnavailableOther;

  struct Key {
    const char* remoteKey;
    const char* storeKey;
    int defaultValue;
    int RemoteConfigControl::*field;
    // The values the switch's meaning allows; others are clamped to them.
    int min = std::numeric_limits<int>::min();
    int max = std::numeric_limits<int>::max();
  };
  // The eleven switches in table order.
  static const std::array<Key, 11>& Keys();
  // A field of the live instance, or its default when there is none.
  static int Current(int RemoteConfigControl::*field);
  // Seconds the splash waits before the start-up interstitial: time_load_startapp, 6 when negative.
  static int StartAppWaitSeconds();
  // A remote value as a switch: truncated toward zero, clamped to the int range.
  static int ToSwitch(double value);
  // value clamped to the key's range, with a log line saying so when it was outside.
  static int Bounded(const Key& key, int value, const char* source);

  void FetchDataAsync();

  void OnCreated() override;
  void OnFirstFrame() override;

 private:
  void OnDependencies(eng::RemoteConfigService::DependencyStatus status);
  void OnFetched(eng::RemoteConfigService::TaskStatus status);
};
