/*
 * Adds an HttpClient only when the engine lacks one, so repeated calls add nothing.
 */
#include "platform/net/NetModule.h"

#include "platform/core/Engine.h"
#include "platform/net/HttpClient.h"

namespace eng {

void InstallNet(Engine& engine) {
  if (!engine.GetSystem<HttpClient>()) engine.AddSystem<HttpClient>();
}

}  // namespace eng
