/*
 * Registers the source component and starts the audio system; clips load after the system exists,
 * because its device state decides whether they are synthesised up front.
 */
#include "platform/audio/AudioModule.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace eng {

void RegisterAudioComponents() {
  ComponentRegistry::Global().Add<AudioSource>("AudioSource");
}

AudioSystem* InstallAudio(Engine& engine, bool headless) {
  AudioSystem* audio = engine.AddSystem<AudioSystem>(headless);
  AudioClip::LoadAll(audio->hasDevice());
  return audio;
}

}  // namespace eng
