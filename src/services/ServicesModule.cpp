/*
 * Adds the service components to the global registry, each under a string equal to its class name.
 * The string is independent of the class, so renaming a class does not change its registered name.
 */
#include "services/ServicesModule.h"

#include "platform/core/ComponentRegistry.h"
#include "services/AdsManager.h"
#include "services/IOSControl.h"
#include "services/IOSDisable.h"
#include "services/MoreGame.h"
#include "services/RemoteConfigControl.h"
#include "services/TrackerController.h"

void RegisterServicesComponents() {
  eng::ComponentRegistry& registry = eng::ComponentRegistry::Global();
  registry.Add<AdsManager>("AdsManager");
  registry.Add<RemoteConfigControl>("RemoteConfigControl");
  registry.Add<TrackerController>("TrackerController");
  registry.Add<MoreGame>("MoreGame");
  registry.Add<IOSDisable>("IOSDisable");
  registry.Add<IOSControl>("IOSControl");
}
