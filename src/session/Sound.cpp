/*
 * Copies the duel controller's volume onto an audio source each frame.
 */
#include "session/Sound.h"

#include "duel/match/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"

void Sound::Load(eng::FieldReader& fields) {
  fields.ReadComponent("source", source);
}

void Sound::OnCreated() {
  if (!source) source = gameObject().GetComponent<eng::AudioSource>();
  // Looked up once; without a "GameManager" object the link stays empty and OnFrame leaves the
  // volume alone.
  if (eng::GameObject* holder = engine().Find("GameManager")) gameManager = holder->GetComponent<GameManager>();
}

void Sound::OnFrame() {
  if (source && gameManager) source->volume = gameManager->Volume;
}
