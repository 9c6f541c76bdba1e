/*
 * Plays clips on SDL_mixer channels, or only tracks their timing when no device is open. Play
 * turns a clip into a cached mixer chunk, takes an idle channel and records a voice; later calls
 * find that voice by id, and LateFrame drops it once finished. Until then its channel may already
 * have passed to a newer voice, so channelVoice_ names the latest owner and is checked before a
 * channel is halted or reported as playing.
 */
#include "platform/audio/AudioSystem.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace eng {

namespace {

constexpr int kChannels = 32;
constexpr int kMusicChannel = 0;  // kept for music so effects never cut it off
AudioSystem* current = nullptr;

}  // namespace

AudioSystem::AudioSystem(bool headless) {
  // Set before the early returns, so Get also finds a system that runs silently.
  current = this;
  voices_.reserve(64);
  if (headless) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warn("no sound: {}", SDL_GetError());
    return;
  }
  if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Warn("no sound device, playing silently: {}", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  device_ = true;
  Mix_AllocateChannels(kChannels);
  channelVoice_.assign(kChannels, 0);
}

AudioSystem::~AudioSystem() {
  if (device_) {
    // Channels stop before their chunks are freed, and chunks go before the mixer closes.
    // chunkData_ is a member, so the samples outlive the chunks pointing to them.
    Mix_HaltChannel(-1);
    for (auto& [clip, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  if (current == this) current = nullptr;
}

AudioSystem* AudioSystem::Get() {
  return current;
}

double AudioSystem::Now() const {
  return Engine::Exists() ? Engine::Get().time.realTime : 0.0;
}

Mix_Chunk* AudioSystem::ChunkOf(const AudioClip& clip) {
  // A null result is cached too, so a clip that fails to load is tried and logged once.
  if (auto it = chunks_.find(&clip); it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  if (!clip.file().empty()) {
    chunk = Mix_LoadWAV(clip.file().string().c_str());
    if (!chunk) Log::Error("cannot play '{}': {}", clip.file().string(), Mix_GetError());
  } else if (!clip.samples().empty()) {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    // The device can open with another rate or channel count than requested, and the mixer plays
    // raw chunks unconverted, so the stream targets the actual format.
    Mix_QuerySpec(&freq, &format, &channels);
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, 1, AudioClip::kSampleRate, format, channels, freq);
    if (stream) {
      SDL_AudioStreamPut(stream, clip.samples().data(), static_cast<int>(clip.samples().size() * sizeof(int16_t)));
      SDL_AudioStreamFlush(stream);
      std::vector<uint8_t>& data = chunkData_[&clip];
      data.resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)));
      SDL_AudioStreamGet(stream, data.data(), static_cast<int>(data.size()));
      SDL_FreeAudioStream(stream);
      // The chunk points at data without copying it, so the buffer must stay unchanged in
      // chunkData_ while the chunk exists.
      chunk = Mix_QuickLoad_RAW(data.data(), static_cast<Uint32>(data.size()));
    }
  }
  chunks_[&clip] = chunk;
  return chunk;
}

void AudioSystem::ApplyVolume(const Voice& v) {
  if (v.channel < 0) return;
  // With volume 0.5 and master 0.5 the level is 0.25, which is 32 of the mixer's 128.
  float level = std::clamp(v.volume, 0.0f, 1.0f) * master_;
  Mix_Volume(v.channel, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
}

int AudioSystem::Play(const AudioClip& clip, float volume, bool loop) {
  int id = nextVoice_++;
  Voice v{id, &clip, volume, loop, Now(), -1};
  if (device_) {
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk) return 0;
    bool music = id == musicVoice_;
    // Music tries channel 0 alone; effects try 1 to 31 and are dropped when all are busy.
    for (int c = music ? kMusicChannel : kMusicChannel + 1; c < (music ? kMusicChannel + 1 : kChannels); ++c) {
      if (Mix_Playing(c)) continue;
      v.channel = c;
      break;
    }
    if (v.channel < 0) {
      Log::Debug("all {} sound channels busy; '{}' not played", kChannels, clip.name());
      return 0;
    }
    channelVoice_[static_cast<size_t>(v.channel)] = id;
    // A channel keeps the volume of its previous sound, so the level is set before playback
    // starts.
    ApplyVolume(v);
    if (Mix_PlayChannel(v.channel, chunk, loop ? -1 : 0) < 0) return 0;
  }
  voices_.push_back(v);
  return id;
}

AudioSystem::Voice* AudioSystem::FindVoice(int id) {
  for (Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

const AudioSystem::Voice* AudioSystem::FindVoice(int id) const {
  for (const Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

void AudioSystem::Stop(int voice) {
  Voice* found = FindVoice(voice);
  if (!found) return;
  int channel = found->channel;
  if (channel >= 0 && channelVoice_[static_cast<size_t>(channel)] == voice) Mix_HaltChannel(channel);
  voices_.erase(voices_.begin() + (found - voices_.data()));
}

bool AudioSystem::IsPlaying(int voice) const {
  const Voice* found = FindVoice(voice);
  if (!found) return false;
  const Voice& v = *found;
  if (v.channel >= 0) return channelVoice_[static_cast<size_t>(v.channel)] == voice && Mix_Playing(v.channel);
  // Silent voices end by the clock: a 0.5 second clip started at 10.0 plays until 10.5, a looping
  // one until stopped.
  return v.loop || Now() - v.start < v.clip->length();
}

float AudioSystem::VolumeOf(int voice) const {
  const Voice* v = FindVoice(voice);
  return v ? v->volume : 0;
}

void AudioSystem::SetVolume(int voice, float volume) {
  Voice* v = FindVoice(voice);
  if (!v || v->volume == volume) return;
  v->volume = volume;
  ApplyVolume(*v);
}

void AudioSystem::SetMasterVolume(float volume) {
  master_ = std::clamp(volume, 0.0f, 1.0f);
  for (const Voice& v : voices_) ApplyVolume(v);
}

void AudioSystem::PlayMusic(const AudioClip& clip) {
  StopMusic();
  music_ = &clip;
  // Play takes its id from nextVoice_, so the two match inside the call; nothing may use up an id
  // in between.
  musicVoice_ = nextVoice_;  // tells Play to use the music channel
  musicVoice_ = Play(clip, musicVolume_, true);
}

void AudioSystem::StopMusic() {
  Stop(musicVoice_);
  musicVoice_ = 0;
  music_ = nullptr;
}

void AudioSystem::SetMusicVolume(float volume) {
  musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
  SetVolume(musicVoice_, musicVolume_);
}

void AudioSystem::LateFrame() {
  std::erase_if(voices_, [&](const Voice& v) { return v.id != musicVoice_ && !IsPlaying(v.id); });
}

}  // namespace eng
