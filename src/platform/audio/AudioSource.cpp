#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/FieldReader.h"

namespace eng {

float AudioSource::Level(float scale) const {
  return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * std::max(scale, 0.0f);
}

void AudioSource::SetClip(const std::string& name) {
  clip = AudioClip::Get(name);
}

void AudioSource::Play() {
  AudioSystem* audio = AudioSystem::Get();
  if (!audio || !clip) return;
  audio->Stop(voice_);
  voice_ = audio->Play(*clip, Level(1), loop);
}

void AudioSource::Stop() {
  if (AudioSystem* audio = AudioSystem::Get()) audio->Stop(voice_);
  voice_ = 0;
}

bool AudioSource::isPlaying() const {
  AudioSystem* audio = AudioSystem::Get();
  return audio && audio->IsPlaying(voice_);
}

void AudioSource::PlayOneShot(const AudioClip* shot, float volumeScale) {
  AudioSystem* audio = AudioSystem::Get();
  if (!audio || !shot) return;
  std::erase_if(shots_, [&](const Shot& s) { return !audio->IsPlaying(s.voice); });
  // A full list lets go of its oldest one-shot (it plays on, no longer following the source's
  // volume) rather than growing in the middle of a fight.
  if (!shots_.empty() && shots_.size() == shots_.capacity()) shots_.erase(shots_.begin());
  if (int voice = audio->Play(*shot, Level(volumeScale), false)) shots_.push_back({voice, volumeScale});
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
  PlayOneShot(AudioClip::Get(clipName), volumeScale);
}

// Room for the one-shots made with the source, so the first hit of a fight allocates nothing.
void AudioSource::OnCreated() {
  shots_.reserve(8);
}

void AudioSource::OnActivated() {
  if (playOnAwake) Play();
}

void AudioSource::OnFrame() {
  AudioSystem* audio = AudioSystem::Get();
  // Voices start at the level of the moment, so only a change since the last frame is news to them.
  if (!audio || (volume == heardVolume_ && mute == heardMute_)) return;
  heardVolume_ = volume;
  heardMute_ = mute;
  audio->SetVolume(voice_, Level(1));
  for (const Shot& s : shots_) audio->SetVolume(s.voice, Level(s.scale));
}

void AudioSource::OnDeactivated() {
  StopAll();
}

void AudioSource::StopAll() {
  Stop();
  if (AudioSystem* audio = AudioSystem::Get())
    for (const Shot& s : shots_) audio->Stop(s.voice);
  shots_.clear();
}

void AudioSource::Load(FieldReader& fields) {
  std::string name;
  if (fields.Read("clip", name)) {
    clip = AudioClip::Get(name);
    if (!clip) fields.Fail("clip", "the name of a sound in sounds.json");
  }
  fields.Read("volume", volume);
  fields.Read("loop", loop);
  fields.Read("mute", mute);
  fields.Read("playOnAwake", playOnAwake);
}

}  // namespace eng
