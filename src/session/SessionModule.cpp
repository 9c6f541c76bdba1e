#include "session/SessionModule.h"

#include "platform/core/ComponentRegistry.h"
#include "session/Manager.h"

void RegisterSessionComponents() {
  auto& registry = eng::ComponentRegistry::Global();
  registry.Add<Manager>("Manager");
}
