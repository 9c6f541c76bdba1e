/*
 * Fills a scene's sound sources and clips, then plays clips through them on request. Load takes
 * what the content fields give and OnCreated fills the gaps that are left, so Load has to come
 * first. Clicks and slot machine sounds funnel through PlayOnButton onto one source, while music
 * and coins have their own. SetupMusic reads the stored mute switch once per call and does not
 * follow it afterwards.
 */
#include "session/SoundManager.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/store/KeyValueStore.h"
#include "session/GameParameter.h"

namespace {
// An absent field leaves out untouched for Default to fill; a name that matches no sound is
// reported against its key.
void ReadClip(eng::FieldReader& fields, const char* key, const eng::AudioClip*& out) {
  std::string name;
  if (!fields.Read(key, name)) return;
  out = eng::AudioClip::Get(name);
  if (!out) fields.Fail(key, "the name of a sound in content/sounds.json");
}

void Default(const eng::AudioClip*& clip, const char* name) {
  if (!clip) clip = eng::AudioClip::Get(name);
}

// Adds a new source rather than looking for one already on the object, so the three roles do not
// end up sharing a source.
void Default(eng::Ref<eng::AudioSource>& source, eng::GameObject& object) {
  if (!source) source = object.AddComponent<eng::AudioSource>();
}
}  // namespace

void SoundManager::Load(eng::FieldReader& fields) {
  fields.ReadComponent("sourceBG", sourceBG);
  fields.ReadComponent("sourceButton", sourceButton);
  fields.ReadComponent("sourceCoin", sourceCoin);
  ReadClip(fields, "clipClickButton", clipClickButton);
  ReadClip(fields, "clipClickButtonBack", clipClickButtonBack);
  ReadClip(fields, "clipClickButtonWeapon", clipClickButtonWeapon);
  ReadClip(fields, "clipClickButtonCharacter", clipClickButtonCharacter);
  ReadClip(fields, "clipBGMenu", clipBGMenu);
  ReadClip(fields, "clipBGGameplay", clipBGGameplay);
  ReadClip(fields, "clipBGSlotMachine", clipBGSlotMachine);
  ReadClip(fields, "clipRunSlotMachine", clipRunSlotMachine);
  ReadClip(fields, "clipRewardSlotMachine", clipRewardSlotMachine);
  ReadClip(fields, "clipRewardFalseSlotMachine", clipRewardFalseSlotMachine);
}

void SoundManager::OnCreated() {
  Default(sourceBG, gameObject());
  Default(sourceButton, gameObject());
  Default(sourceCoin, gameObject());
  Default(clipClickButton, "click");
  Default(clipClickButtonBack, "click_back");
  Default(clipClickButtonWeapon, "click_weapon");
  Default(clipClickButtonCharacter, "click_character");
  Default(clipBGMenu, "music_menu");
  Default(clipBGGameplay, "music_battle");
  Default(clipBGSlotMachine, "music_slot");
  Default(clipRunSlotMachine, "slot_spin");
  Default(clipRewardSlotMachine, "slot_reward");
  Default(clipRewardFalseSlotMachine, "slot_no_reward");
  // A source given with its own clip keeps it; the coin sound has no clip field here.
  if (!sourceCoin->clip) sourceCoin->clip = eng::AudioClip::Get("coin");
  sourceBG->loop = true;
  // Before anyone can play through the sources, so nothing is heard while muted.
  SetupMusic();
}

void SoundManager::SetupMusic() {
  // An unset switch reads as 0 and gives full volume; any other number gives silence.
  float volume = eng::KeyValueStore::Main().GetInt(GameParameter::MusicMute, 0) != 0 ? 0.0f : 1.0f;
  if (sourceBG) sourceBG->volume = volume;
  if (sourceButton) sourceButton->volume = volume;
}

// The clip stays on the shared source afterwards, and the fallback in PlaySoundClickButton plays
// it again.
void SoundManager::PlayOnButton(const eng::AudioClip* clip) {
  if (!sourceButton) return;
  sourceButton->clip = clip;
  sourceButton->Play();
}

void SoundManager::PlaySoundClickButton(TypeSoundClick type) {
  switch (type) {
    case TypeSoundClick::Button:
      return PlayOnButton(clipClickButton);
    case TypeSoundClick::Back:
      return PlayOnButton(clipClickButtonBack);
    case TypeSoundClick::ButtonWeapon:
      return PlayOnButton(clipClickButtonWeapon);
    case TypeSoundClick::ButtonCharacter:
      return PlayOnButton(clipClickButtonCharacter);
  }
  // Reached only by a value outside the enum, such as a cast integer; it replays whatever clip the
  // source last held.
  if (sourceButton) sourceButton->Play();
}

void SoundManager::PlaySoundBG(TypeSoundBG type) {
  if (!sourceBG) return;
  switch (type) {
    case TypeSoundBG::Menu:
      sourceBG->clip = clipBGMenu;
      break;
    case TypeSoundBG::Gameplay:
      sourceBG->clip = clipBGGameplay;
      break;
    case TypeSoundBG::SlotMachine:
      sourceBG->clip = clipBGSlotMachine;
      break;
  }
  // A type outside the enum leaves the clip unchanged, so the current track is played.
  sourceBG->Play();
}

void SoundManager::PlaySoundCoin() {
  if (sourceCoin && !sourceCoin->isPlaying()) sourceCoin->Play();
}

void SoundManager::PlayRunSlotMachine() {
  PlayOnButton(clipRunSlotMachine);
}

void SoundManager::PlayRewardSlotMachine() {
  PlayOnButton(clipRewardSlotMachine);
}

void SoundManager::PlayRewardFalseSlotMachine() {
  PlayOnButton(clipRewardFalseSlotMachine);
}
