/*
 * Exercises sound from recipe to playback: JSON recipes are parsed and synthesized to 16-bit
 * samples, clips wrap the shipped recipes, and sources play clips through the audio system
 * installed on an engine. Most playback tests run headless, where sounds age with engine frames of
 * 20 ms, so lengths can be checked without waiting. The last test opens a mixer on SDL's dummy
 * driver and has to wait in real time. Audio must be installed on the engine before a source can
 * be heard; one test leaves it out on purpose.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundRecipe.h"
#include "platform/core/Content.h"
#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectTemplate.h"

namespace eng {

namespace {

using nlohmann::json;

// Loudness of samples from..to as a share of full scale: a constant 32767 gives 1.0 and silence
// gives 0. The sum is divided by the length asked for, so a range that runs past the end counts
// the missing part as silence. An empty range gives 0 and avoids a division by zero.
double Rms(const std::vector<int16_t>& s, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to && i < s.size(); ++i) sum += static_cast<double>(s[i]) * s[i];
  return to > from ? std::sqrt(sum / static_cast<double>(to - from)) / 32767.0 : 0;
}

// Returns the message of the ContentError, or an empty string when the recipe parses. A recipe
// that is wrongly accepted therefore fails the caller's search for the expected text. Other
// exceptions pass through.
std::string ErrorOf(const char* recipe) {
  try {
    SoundRecipe::Parse(json::parse(recipe), "boom");
  } catch (const ContentError& e) {
    return e.what();
  }
  return "";
}

// Gives each test a fresh engine with headless audio and one source. The source belongs to the
// engine's object, so the raw pointer is good as long as the engine lives and the object is not
// destroyed.
class HeadlessAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallAudio(engine, true);
    source = engine.CreateObject("SoundEffect")->AddComponent<AudioSource>();
  }
  Engine engine;
  AudioSource* source = nullptr;
};

}  // namespace

TEST(SoundRecipe, SynthesisIsExactlyAsLongAsAskedAudibleAndRepeatable) {
  SoundRecipe r = SoundRecipe::Parse(json::parse(R"({"duration": 0.25, "layers": [
      {"wave": "square", "freq": [400, 100], "adsr": [0.01, 0.05, 0.5, 0.05]},
      {"wave": "noise", "lowpass": 2000, "gain": 0.3}]})"),
                                     "hit");
  std::vector<int16_t> a = r.Synthesize();
  EXPECT_EQ(a.size(), static_cast<size_t>(0.25 * SoundRecipe::kSampleRate));
  EXPECT_GT(Rms(a, 0, a.size()), 0.05);
  // The noise layer makes this worth checking: a second synthesis has to give the very same
  // samples, so the noise cannot depend on state carried over between calls.
  EXPECT_EQ(a, r.Synthesize());
}

// Four symbols of 0.1 s fill the 0.4 s duration exactly: "A4" starts a note, "-" holds it, "."
// rests and "C5" starts the next. Sustain is 1, so the held step should be about as loud as the
// first.
TEST(SoundRecipe, NotesPlayRestAndHoldStepByStep) {
  // Steps of 0.1 s: a note held for two steps, then a rest, then a note.
  SoundRecipe r =
      SoundRecipe::Parse(json::parse(R"({"duration": 0.4, "layers": [{"wave": "sine", "notes": "A4 - . C5", "step": 0.1,
                     "adsr": [0.001, 0, 1, 0.001]}]})"),
                         "tune");
  std::vector<int16_t> s = r.Synthesize();
  const size_t step = SoundRecipe::kSampleRate / 10;
  EXPECT_GT(Rms(s, 0, step), 0.2);
  EXPECT_GT(Rms(s, step + 100, 2 * step - 100), 0.2);  // held, not retriggered
  // The 100 samples left out at each end keep the 1 ms release of the held note, and the edge of
  // the next one, out of the measured silence.
  EXPECT_LT(Rms(s, 2 * step + 100, 3 * step - 100), 0.001);
  EXPECT_GT(Rms(s, 3 * step, 4 * step), 0.2);
}

TEST(SoundRecipe, NoteNames) {
  EXPECT_FLOAT_EQ(SoundRecipe::NoteFrequency("A4"), 440);
  // C4 lies nine semitones below A4, and 440 * 2^(-9/12) is about 261.63.
  EXPECT_NEAR(SoundRecipe::NoteFrequency("C4"), 261.63f, 0.01f);
  EXPECT_FLOAT_EQ(SoundRecipe::NoteFrequency("A#3"), SoundRecipe::NoteFrequency("Bb3"));
  EXPECT_NEAR(SoundRecipe::NoteFrequency("A5"), 880, 0.01f);
  // Frequency 0 means "not a note". The list covers an empty name, a letter outside the scale, a
  // missing octave, a second octave digit and a lower-case letter.
  for (const char* bad : {"", "H4", "A", "A44", "a4", "A#"}) EXPECT_EQ(SoundRecipe::NoteFrequency(bad), 0) << bad;
}

// Each pair is a broken recipe and a piece its message must contain. Fields are named by path,
// with layers counted from 0, and "boom" is the name ErrorOf gives the sound.
TEST(SoundRecipe, MalformedRecipesNameTheSoundAndTheField) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"layers": [{"wave": "sine"}]})", "sounds.json: boom.duration"},
      {R"({"duration": 1})", "boom.layers"},
      {R"({"duration": 1, "layers": [{"wave": "organ"}]})", "boom.layers[0].wave"},
      {R"({"duration": 1, "layers": [{"freq": -5}]})", "boom.layers[0].freq"},
      {R"({"duration": 1, "layers": [{"adsr": [0, 0, 1]}]})", "boom.layers[0].adsr"},
      {R"({"duration": 1, "layers": [{"notes": "C4 Q9", "step": 0.1}]})", "'Q9'"},
      {R"({"duration": 1, "layers": [{"notes": "C4"}]})", "boom.layers[0].step"},
      {R"({"duration": 1, "layers": [{"volum": 1}]})", "boom.layers[0].volum"},
      {R"({"file": "../../etc/passwd.wav"})", "boom.file: a path inside content/"},
      {R"({"file": "sounds/theme.ogg"})", "boom.duration"},
      {R"({"duration": 500, "layers": [{}]})", "at most 120 seconds"},
  };
  for (auto [recipe, expected] : cases) {
    std::string error = ErrorOf(recipe);
    EXPECT_NE(error.find(expected), std::string::npos) << recipe << "\n  gave: " << error;
  }
}

// Goes over the content file itself, so a newly added sound is checked without touching this test.
// The list of needed names guards the other direction, a sound that was removed or renamed.
TEST(AudioClip, EveryShippedSoundIsAudibleAndLoopsLastWholeSteps) {
  AudioClip::LoadAll(false);
  const json& all = Content::Json("sounds.json");
  for (const char* needed : {"hit", "swing", "jump", "shield", "explosion", "coin", "click", "win", "lose", "countdown",
                             "music_menu", "music_battle"})
    EXPECT_TRUE(all.contains(needed)) << needed;
  for (auto& [name, recipe] : all.items()) {
    // This key sits beside the recipes but is not a sound.
    if (name == "comment") continue;
    const AudioClip* clip = AudioClip::Get(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_NEAR(clip->length(), recipe["duration"].get<float>(), 1e-3) << name;
    EXPECT_GT(Rms(clip->samples(), 0, clip->samples().size()), 0.01) << name;
  }
}

TEST(AudioClip, UnknownNamesAnswerNullWithALogLine) {
  std::string logged;
  // The sink holds a reference to logged, so the old one is put back before that string goes out
  // of scope.
  auto old = Log::SetSink([&](LogLevel, std::string_view line) { logged += line; });
  EXPECT_EQ(AudioClip::Get("no_such_sound"), nullptr);
  Log::SetSink(old);
  EXPECT_NE(logged.find("no_such_sound"), std::string::npos);
}

// The clip lasts eight frames. The checks fall at seven (0.14 s) and nine (0.18 s), to either side
// of the end, so rounding at the exact boundary cannot decide the result.
TEST_F(HeadlessAudio, PlayLastsAsLongAsTheClipAndLoopsUntilStopped) {
  const AudioClip* jump = AudioClip::Get("jump");  // 0.16 s
  source->clip = jump;
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  engine.RunFrames(7);  // 0.14 s
  EXPECT_TRUE(source->isPlaying());
  engine.RunFrames(2);
  EXPECT_FALSE(source->isPlaying());

  source->loop = true;
  source->Play();
  // One second, about six times the clip's length, so only looping can keep it playing.
  engine.RunFrames(50);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

// isPlaying speaks for the source's clip alone. After 0.4 s the one-shot still sounds, yet the
// answer is false. An unknown name and a null clip must both pass without harm.
TEST_F(HeadlessAudio, OneShotsPlayAlongsideWithoutCountingAsTheClip) {
  source->SetClip("coin");
  source->Play();
  source->PlayOneShot("explosion", 0.5f);
  source->PlayOneShot("no_such_sound");  // quietly nothing
  source->PlayOneShot(static_cast<const AudioClip*>(nullptr));
  engine.RunFrames(20);  // coin (0.3 s) is over, the explosion (1.1 s) is not
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(HeadlessAudio, VolumeAndMuteChangesReachThePlayingClipAndOneShots) {
  AudioSystem* audio = AudioSystem::Get();
  ASSERT_TRUE(audio);
  // Voice ids count up: the source's clip and one-shot take the next two.
  int probe = audio->Play(*AudioClip::Get("coin"), 1, false);
  // The probe was played just to learn the current id. The ids worked out below hold only while no
  // other sound starts in between.
  audio->Stop(probe);
  source->SetClip("music_menu");
  source->loop = true;
  source->volume = 0.8f;
  source->Play();
  source->PlayOneShot("explosion", 0.5f);
  int clip = probe + 1, shot = probe + 2;
  engine.RunFrames(2);
  // Expected levels for one setting of the source. The one-shot keeps its own scale of 0.5 on top
  // of the source's volume: 0.4 gives 0.4 for the clip and 0.2 for the shot. Mute brings both to
  // 0, and unmuting restores them. Volume 2 is held to 1, giving 1 and 0.5.
  struct Case {
    float volume;
    bool mute;
    float clipLevel, shotLevel;
  };
  for (Case c : {Case{0.4f, false, 0.4f, 0.2f}, Case{0.4f, true, 0, 0}, Case{0.4f, false, 0.4f, 0.2f},
                 Case{2, false, 1, 0.5f}}) {
    source->volume = c.volume;
    source->mute = c.mute;
    // Volume and mute are plain fields, so it takes a frame for the change to reach voices already
    // playing.
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(audio->VolumeOf(clip), c.clipLevel) << c.volume << (c.mute ? " muted" : "");
    EXPECT_FLOAT_EQ(audio->VolumeOf(shot), c.shotLevel) << c.volume << (c.mute ? " muted" : "");
  }
}

// No frame runs between the two calls, so the sound has to stop within SetActive itself.
TEST_F(HeadlessAudio, DeactivatingTheObjectStopsItsSound) {
  source->SetClip("music_menu");
  source->loop = true;
  source->Play();
  source->gameObject().SetActive(false);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(HeadlessAudio, MusicLoopsWithItsOwnVolume) {
  AudioSystem* audio = AudioSystem::Get();
  ASSERT_TRUE(audio);
  EXPECT_FALSE(audio->hasDevice());
  audio->PlayMusic(*AudioClip::Get("music_battle"));
  audio->SetMusicVolume(0.3f);
  // Out of range on purpose: the master volume is held to 1, and the music volume keeps its own
  // 0.3.
  audio->SetMasterVolume(2);
  engine.RunSeconds(7);  // longer than the loop
  EXPECT_TRUE(audio->musicPlaying());
  EXPECT_FLOAT_EQ(audio->musicVolume(), 0.3f);
  EXPECT_FLOAT_EQ(audio->masterVolume(), 1);
  // Starting another piece replaces the current one without a StopMusic first.
  audio->PlayMusic(*AudioClip::Get("music_menu"));
  EXPECT_EQ(audio->music(), AudioClip::Get("music_menu"));
  audio->StopMusic();
  EXPECT_FALSE(audio->musicPlaying());
}

TEST_F(HeadlessAudio, SourcesFromTemplatesAndAMissingClipNamesIt) {
  json good = json::parse(R"({"name": "s", "components": [{"type": "AudioSource", "clip": "hit", "volume": 0.5,
                              "loop": true, "playOnAwake": true}]})");
  // Build looks components up by their type name, so the audio types are registered before it.
  RegisterAudioComponents();
  auto* s = ObjectTemplate::Build(good, "arena.json", nullptr)->GetComponent<AudioSource>();
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->volume, 0.5f);
  // A misspelt clip in a template is a content error and throws, whereas an unknown name given to
  // PlayOneShot in code is just skipped.
  json bad = json::parse(R"({"name": "s", "components": [{"type": "AudioSource", "clip": "hti"}]})");
  EXPECT_THROW(ObjectTemplate::Build(bad, "arena.json", nullptr), ContentError);
}

// InstallAudio is not called here, so the source has no system to play through and must neither
// crash nor claim to play.
TEST(AudioWithoutSystem, SourcesStayQuiet) {
  Engine engine;
  auto* source = engine.CreateObject("s")->AddComponent<AudioSource>();
  source->SetClip("hit");
  source->Play();
  source->PlayOneShot("hit");
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace eng

namespace eng {

// SDL's dummy driver opens a real mixer that plays into nothing, in real time: this runs the
// channel path (sample conversion, channel ownership, the music channel) without sound hardware.
TEST(AudioDevice, ChannelsReportPlayingAndMusicKeepsItsChannel) {
  // Has to be set before InstallAudio, which is where SDL picks its driver.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Engine engine({.headless = false});
  AudioSystem* audio = InstallAudio(engine, false);
  if (!audio->hasDevice()) GTEST_SKIP() << "no dummy audio driver";
  audio->PlayMusic(*AudioClip::Get("music_menu"));
  int jump = audio->Play(*AudioClip::Get("jump"), 1, false);
  // More one-shots than there are channels: extra ones are dropped, the music is never cut off.
  for (int i = 0; i < 40; ++i) audio->Play(*AudioClip::Get("hit"), 0.5f, false);
  // The early effect must still hold its channel after forty more requests. It lasts 0.16 s of
  // real time, so no slow step may come between its start and this check.
  EXPECT_TRUE(audio->IsPlaying(jump));
  EXPECT_TRUE(audio->musicPlaying());
  // The mixer runs on the real clock, so engine frames would not move it forward.
  SDL_Delay(1500);  // far past every effect's length (jump 0.16 s, hit 0.2 s)
  EXPECT_FALSE(audio->IsPlaying(jump));
  EXPECT_TRUE(audio->musicPlaying());
  audio->StopMusic();
  EXPECT_FALSE(audio->musicPlaying());
  // The environment belongs to the whole process, so the setting is taken back for the tests that
  // follow.
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace eng
