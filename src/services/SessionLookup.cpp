/*
 * Tries the Manager singleton first, then searches a running engine's objects.
 */
#include "services/SessionLookup.h"

#include "platform/core/Engine.h"
#include "session/Manager.h"

Manager* FindSessionManager() {
  if (Manager::HasInstance()) return Manager::Instance();
  return eng::Engine::Exists() ? eng::Engine::Get().FindObjectOfType<Manager>() : nullptr;
}
