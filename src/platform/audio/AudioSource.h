#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace eng {

class AudioClip;

// Plays clips from its object: one main clip (Play, Stop, isPlaying, loop) and any number of
// one-shots on top. volume and mute apply to everything it plays and may be changed at any time.
// Deactivating or destroying the object stops its sounds. Without an audio system it stays quiet.
class AudioSource : public Component {
 public:
  const AudioClip* clip = nullptr;
  float volume = 1;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;

  // The clip by name from content/sounds.json; an unknown name leaves no clip and a log line.
  void SetClip(const std::string& name);
  // Starts the main clip from its beginning.
  void Play();
  void Stop();
  bool isPlaying() const;
  void PlayOneShot(const AudioClip* shot, float volumeScale = 1);
  void PlayOneShot(const std::string& clipName, float volumeScale = 1);

  void OnCreated() override;
  void OnActivated() override;
  void OnFrame() override;
  void OnDeactivated() override;
  // Fields: "clip" (a sound name), "volume", "loop", "mute", "playOnAwake".
  void Load(FieldReader& fields) override;

 private:
  struct Shot {
    int voice;
    float scale;
  };
  float Level(float scale) const;
  void StopAll();

  int voice_ = 0;
  std::vector<Shot> shots_;
  // volume and mute as the playing voices last heard them; voices start with the current ones.
  float heardVolume_ = -1;
  bool heardMute_ = false;
};

}  // namespace eng
