#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "platform/core/EngineSystem.h"

struct Mix_Chunk;

namespace eng {

class AudioClip;

// The mixer: voices (one clip playing once or looping, each with its volume), a master volume over
// everything, and one music track with its own volume. Without a device (headless, or none opens)
// it is silent but keeps time, so whether a voice plays follows from its clip's length on the
// engine's real clock and game code sees the same answers as with sound.
class AudioSystem : public EngineSystem {
 public:
  explicit AudioSystem(bool headless);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;
  static AudioSystem* Get();  // the live audio system, or null

  bool hasDevice() const { return device_; }
  float masterVolume() const { return master_; }
  void SetMasterVolume(float volume);

  // Returns the voice's id (never reused), or 0 when nothing could play.
  int Play(const AudioClip& clip, float volume, bool loop);
  void Stop(int voice);
  bool IsPlaying(int voice) const;
  void SetVolume(int voice, float volume);
  // The voice's own volume (before the master volume), or 0 for a voice it does not know.
  float VolumeOf(int voice) const;

  // One looping track; a new one replaces the old.
  void PlayMusic(const AudioClip& clip);
  void StopMusic();
  const AudioClip* music() const { return music_; }
  bool musicPlaying() const { return IsPlaying(musicVoice_); }
  float musicVolume() const { return musicVolume_; }
  void SetMusicVolume(float volume);

  // Forgets voices that have finished.
  void LateFrame() override;

 private:
  struct Voice {
    int id;
    const AudioClip* clip;
    float volume;
    bool loop;
    double start;
    int channel;  // -1 when silent
  };
  double Now() const;
  Mix_Chunk* ChunkOf(const AudioClip& clip);
  void ApplyVolume(const Voice& v);
  Voice* FindVoice(int id);
  const Voice* FindVoice(int id) const;

  bool device_ = false;
  float master_ = 1;
  float musicVolume_ = 1;
  const AudioClip* music_ = nullptr;
  int musicVoice_ = 0;
  int nextVoice_ = 1;
  // Few sounds overlap, so a reserved list searched in order never allocates while the game plays.
  std::vector<Voice> voices_;
  std::vector<int> channelVoice_;  // which voice each mixer channel plays
  std::map<const AudioClip*, Mix_Chunk*> chunks_;
  std::map<const AudioClip*, std::vector<uint8_t>> chunkData_;
};

}  // namespace eng
