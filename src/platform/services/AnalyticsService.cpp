/*
 * Looks up the analytics service, first checking that an engine exists.
 */
#include "platform/services/AnalyticsService.h"

#include "platform/core/Engine.h"

namespace eng {

AnalyticsService* AnalyticsService::Find() {
  return Engine::Exists() ? Engine::Get().GetSystem<AnalyticsService>() : nullptr;
}

}  // namespace eng
