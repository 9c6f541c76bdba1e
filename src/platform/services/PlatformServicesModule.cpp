/*
 * Registers the desktop services with the engine, leaving in place any that it already has.
 */
#include "platform/services/PlatformServicesModule.h"

#include "platform/core/Engine.h"
#include "platform/services/DesktopAnalytics.h"
#include "platform/services/DesktopNotifications.h"
#include "platform/services/DesktopRemoteConfig.h"
#include "platform/services/HouseAdService.h"
#include "platform/services/SocialLogin.h"

namespace eng {

void InstallPlatformServices(Engine& engine) {
  // The lookup is by the general service type, so another implementation installed beforehand
  // wins, and a second call to this function adds nothing twice.
  if (!engine.GetSystem<AnalyticsService>()) engine.AddSystem<DesktopAnalytics>();
  if (!engine.GetSystem<AdService>()) engine.AddSystem<HouseAdService>();
  if (!engine.GetSystem<RemoteConfigService>()) engine.AddSystem<DesktopRemoteConfig>();
  if (!engine.GetSystem<SocialLogin>()) engine.AddSystem<SocialLogin>();
  if (!engine.GetSystem<DesktopNotifications>()) engine.AddSystem<DesktopNotifications>();
}

}  // namespace eng
