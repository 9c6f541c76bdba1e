/*
 * Looks up the installed remote-configuration service without requiring that an engine exists.
 */
#include "platform/services/RemoteConfigService.h"

#include "platform/core/Engine.h"

namespace eng {

RemoteConfigService* RemoteConfigService::Find() {
  return Engine::Exists() ? Engine::Get().GetSystem<RemoteConfigService>() : nullptr;
}

}  // namespace eng
