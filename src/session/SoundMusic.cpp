/*
 * Replaces the base class's per-frame volume copy with a scaled one.
 */
#include "session/SoundMusic.h"

#include "duel/match/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/FieldReader.h"

void SoundMusic::Load(eng::FieldReader& fields) {
  Sound::Load(fields);
  // The negated test also refuses NaN, which a plain "<= 0" would let through.
  if (fields.Read("VolumexD", VolumexD) && !(VolumexD > 0)) fields.Fail("VolumexD", "a divisor above 0");
}

void SoundMusic::OnFrame() {
  if (source && gameManager) source->volume = gameManager->Volume / VolumexD;
}
