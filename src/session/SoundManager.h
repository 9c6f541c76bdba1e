#pragma once
#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"
#include "session/TypeSoundBG.h"
#include "session/TypeSoundClick.h"

namespace eng {
class AudioClip;
class AudioSource;
class FieldReader;
}  // namespace eng

// Interface sounds and music of a scene, on three sources: music, clicks (shared with the slot
// machine, so a click cuts a spin sound short) and coins. The saved switch "MusicMute" silences the
// music and click sources together; coins are never muted.
class SoundManager : public eng::Singleton<SoundManager> {
 public:
  eng::Ref<eng::AudioSource> sourceBG;
  eng::Ref<eng::AudioSource> sourceButton;
  eng::Ref<eng::AudioSource> sourceCoin;
  const eng::AudioClip* clipClickButton = nullptr;
  const eng::AudioClip* clipClickButtonBack = nullptr;
  const eng::AudioClip* clipClickButtonWeapon = nullptr;
  const eng::AudioClip* clipClickButtonCharacter = nullptr;
  const eng::AudioClip* clipBGMenu = nullptr;
  const eng::AudioClip* clipBGGameplay = nullptr;
  const eng::AudioClip* clipBGSlotMachine = nullptr;
  const eng::AudioClip* clipRunSlotMachine = nullptr;
  const eng::AudioClip* clipRewardSlotMachine = nullptr;
  const eng::AudioClip* clipRewardFalseSlotMachine = nullptr;

  // Applies "MusicMute"; call again after changing it.
  void SetupMusic();
  void PlaySoundClickButton(TypeSoundClick type);
  void PlaySoundBG(TypeSoundBG type);
  // Once at a time: a burst of coin pieces does not pile up.
  void PlaySoundCoin();
  void PlayRunSlotMachine();
  void PlayRewardSlotMachine();
  void PlayRewardFalseSlotMachine();

  // Fields: the three sources (object paths) and the clips (sound names). Sources not given are
  // made on this object and clips not given take the game's own sounds, so an instance made on
  // demand works too.
  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;

 private:
  void PlayOnButton(const eng::AudioClip* clip);
};
