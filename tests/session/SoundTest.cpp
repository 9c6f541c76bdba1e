/*
 * Checks which clip, volume and loop flag the sound components put on their audio sources, on a
 * headless engine with the audio module installed. SoundManager applies the stored mute flag to
 * its music and click sources, while Sound and SoundMusic take their level from
 * GameManager::Volume.
 */
#include "SessionFixture.h"
#include "duel/match/GameManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "session/Sound.h"
#include "session/SoundManager.h"
#include "session/SoundMusic.h"

namespace {

class SoundTest : public SessionFixture {
 protected:
  // The module goes in before a test creates its sound objects.
  SoundTest() { eng::InstallAudio(engine, true); }

  SoundManager* MakeSoundManager() {
    eng::Engine::BuildBatch batch(engine);
    return engine.CreateObject("SoundManager")->AddComponent<SoundManager>();
  }
};

TEST_F(SoundTest, MuteSilencesMusicAndClicksButNotCoins) {
  // The flag is stored before the manager exists, so start-up picks it up; the later change takes
  // effect through SetupMusic.
  store().SetInt("MusicMute", 1);
  SoundManager* sound = MakeSoundManager();
  sound->PlaySoundBG(TypeSoundBG::Menu);
  sound->PlaySoundClickButton(TypeSoundClick::Back);
  sound->PlaySoundCoin();
  EXPECT_EQ(sound->sourceBG->volume, 0);
  EXPECT_EQ(sound->sourceButton->volume, 0);
  EXPECT_EQ(sound->sourceCoin->volume, 1);
  EXPECT_TRUE(sound->sourceCoin->isPlaying());

  store().SetInt("MusicMute", 0);
  sound->SetupMusic();
  EXPECT_EQ(sound->sourceBG->volume, 1);
  EXPECT_EQ(sound->sourceButton->volume, 1);
}

TEST_F(SoundTest, ClicksAndSlotSoundsShareOneSource) {
  SoundManager* sound = MakeSoundManager();
  sound->PlayRunSlotMachine();
  EXPECT_EQ(sound->sourceButton->clip, eng::AudioClip::Get("slot_spin"));
  sound->PlaySoundClickButton(TypeSoundClick::ButtonWeapon);
  EXPECT_EQ(sound->sourceButton->clip, eng::AudioClip::Get("click_weapon"));
  EXPECT_TRUE(sound->sourceButton->isPlaying());
  sound->PlaySoundClickButton(static_cast<TypeSoundClick>(9));  // replays what is set
  EXPECT_EQ(sound->sourceButton->clip, eng::AudioClip::Get("click_weapon"));

  sound->PlaySoundBG(TypeSoundBG::SlotMachine);
  EXPECT_EQ(sound->sourceBG->clip, eng::AudioClip::Get("music_slot"));
  EXPECT_TRUE(sound->sourceBG->loop);
}

TEST_F(SoundTest, OnDemandInstanceHasItsSourcesAndOutlivesScenes) {
  // No SoundManager was built here: Instance makes one with its sources ready, and the same
  // pointer after a scene load shows the object was kept.
  SoundManager* sound = SoundManager::Instance();
  ASSERT_TRUE(sound->sourceCoin);
  EXPECT_EQ(sound->sourceCoin->clip, eng::AudioClip::Get("coin"));
  engine.LoadScene("Menu1");
  EXPECT_EQ(SoundManager::Instance(), sound);
}

TEST_F(SoundTest, SceneSoundsFollowTheDuelVolume) {
  GameManager* duel = engine.CreateObject("GameManager")->AddComponent<GameManager>();
  duel->Volume = 0.6f;
  eng::AudioSource* effect;
  eng::AudioSource* music;
  {
    eng::Engine::BuildBatch batch(engine);
    eng::GameObject* a = engine.CreateObject("SoundEffect");
    effect = a->AddComponent<eng::AudioSource>();
    a->AddComponent<Sound>();
    eng::GameObject* b = engine.CreateObject("Music");
    music = b->AddComponent<eng::AudioSource>();
    b->AddComponent<SoundMusic>()->VolumexD = 3;
  }
  // One frame lets both components take over the duel volume. VolumexD divides it for music: 0.6 /
  // 3 = 0.2, while the effect keeps 0.6.
  engine.FrameHeadless();
  EXPECT_FLOAT_EQ(effect->volume, 0.6f);
  EXPECT_FLOAT_EQ(music->volume, 0.2f);
}

}  // namespace
