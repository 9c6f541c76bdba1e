/*
 * Ties the session's component classes to the strings they are registered under; renaming a class
 * does not change its string.
 */
#include "session/SessionModule.h"

#include "platform/core/ComponentRegistry.h"
#include "session/Manager.h"
#include "session/Sound.h"
#include "session/SoundManager.h"
#include "session/SoundMusic.h"

void RegisterSessionComponents() {
  auto& registry = eng::ComponentRegistry::Global();
  registry.Add<Manager>("Manager");
  registry.Add<SoundManager>("SoundManager");
  registry.Add<Sound>("Sound");
  registry.Add<SoundMusic>("SoundMusic");
}
