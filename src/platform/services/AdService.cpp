/*
 * Looks up the engine's ad service once an engine exists.
 */
#include "platform/services/AdService.h"

#include "platform/core/Engine.h"

namespace eng {

AdService* AdService::Find() {
  return Engine::Exists() ? Engine::Get().GetSystem<AdService>() : nullptr;
}

}  // namespace eng
