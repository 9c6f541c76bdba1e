/*
 * Checks that a recorded match survives its text form, that damaged text is refused with a message
 * naming the bad part, and that old recordings are dropped from the data folder. Recordings start
 * with Replay::Begin, get their frames by hand and go through ToText and Parse, or through Save.
 * The data folder, the main store and the settings are shared by the whole process, so the fixture
 * resets them around each test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "duel/match/Replay.h"
#include "platform/core/Settings.h"
#include "platform/store/DataFolder.h"

namespace fs = std::filesystem;
using Kind = eng::Input::Event::Kind;

namespace {

class ReplayTest : public ::testing::Test {
 protected:
  // The process id keeps test processes that run side by side out of each other's folder.
  fs::path root = fs::temp_directory_path() / ("skirmora-replays-" + std::to_string(::getpid()));
  void SetUp() override {
    // Clears what an earlier run with the same process id may have left, since the last test
    // counts the files in here.
    fs::remove_all(root);
    eng::DataFolder::SetRoot(root);
    eng::KeyValueStore::SetMain(eng::KeyValueStore::InMemory());
    eng::Settings::Main().Clear();
  }
  void TearDown() override {
    fs::remove_all(root);
    eng::Settings::Main().Clear();
    eng::KeyValueStore::SetMain(eng::KeyValueStore::InMemory());
  }
};

// Everything a playback needs comes back from the text as it went in, every kind of event included;
// the personal text of the store and the settings that do not steer play stay out of it.
TEST_F(ReplayTest, WhatARecordingTakesComesBackFromItsText) {
  eng::KeyValueStore& store = eng::KeyValueStore::Main();
  store.SetInt("Count_Bo", 3);
  store.SetFloat("HighScore", 12.5f);
  store.SetString("paragon", R"({"Coin":700,"_socialID":"fb-1234567"})");
  store.SetString("fb_name", "Someone Real");
  eng::Settings::Main().Set("ads_show_fail", "true");
  eng::Settings::Main().Set("ads_app_key", "secret-key");

  // A seed with all 64 bits set would not survive a detour through a double, which holds 53
  // significant bits.
  Replay r = Replay::Begin(0xFFFFFFFFFFFFFFFFull, false, {GameMode::TwoPlayer, 7, 13, 2, 14, "char_knight"});
  r.tape.frames.push_back({0.0173, 0, 4.25, {}});
  // One event of each kind, each filling in only the fields it uses, so a field that is dropped
  // for one kind shows up in the text comparison.
  r.tape.frames.push_back(
      {0.02,
       1,
       4.27,
       {{.kind = Kind::Touch, .id = 3, .position = {10.5f, 700.25f}, .phase = eng::TouchPhase::Moved},
        {.kind = Kind::Key, .name = "left shift", .down = true},
        {.kind = Kind::PadButton, .id = 1, .name = "x", .down = true},
        {.kind = Kind::PadStick, .id = 0, .position = {0.3f, -1.2f}, .name = "1"},
        {.kind = Kind::PadConnected, .id = 2, .down = false}}});
  r.endHash = 0x0123456789abcdefull;

  std::string error;
  std::optional<Replay> back = Replay::Parse(r.ToText(), error);
  ASSERT_TRUE(back) << error;
  // Comparing the whole text also covers the fields that have no check of their own below.
  EXPECT_EQ(back->ToText(), r.ToText());
  EXPECT_EQ(back->seed, 0xFFFFFFFFFFFFFFFFull);
  EXPECT_FALSE(back->headless);
  EXPECT_EQ(back->options.mode, GameMode::TwoPlayer);
  EXPECT_EQ(back->options.character, "char_knight");
  EXPECT_EQ(back->endHash, 0x0123456789abcdefull);
  ASSERT_EQ(back->tape.frames.size(), 2u);
  // Compared without a tolerance: the length must come back as the very same double.
  EXPECT_EQ(back->tape.frames[0].length, 0.0173);
  const auto& events = back->tape.frames[1].events;
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[0].position.y, 700.25f);
  EXPECT_EQ(events[1].name, "left shift");
  EXPECT_EQ(events[3].position.y, -1.2f) << "sticks keep the device's value, unclamped";
  EXPECT_EQ(events[3].name, "1");

  std::string text = r.ToText();
  EXPECT_EQ(text.find("Someone Real"), std::string::npos);
  EXPECT_EQ(text.find("fb-1234567"), std::string::npos);
  EXPECT_NE(text.find("700"), std::string::npos) << "the rest of the record stays";
  EXPECT_EQ(text.find("secret-key"), std::string::npos);
  EXPECT_NE(text.find("ads_show_fail"), std::string::npos);

  // Playback puts the recorded values in a fresh store and keeps only the settings that steer play.
  store.SetInt("Count_Bo", 99);
  // The live value became 99 after the text was parsed, so the 3 below can only come from the
  // recording. The checks ask Main() again because the values go into a fresh store.
  back->RestoreStoreAndSettings();
  EXPECT_EQ(eng::KeyValueStore::Main().GetInt("Count_Bo"), 3);
  EXPECT_EQ(eng::KeyValueStore::Main().GetFloat("HighScore"), 12.5f);
  EXPECT_FALSE(eng::KeyValueStore::Main().HasKey("fb_name"));
  EXPECT_FALSE(eng::Settings::Main().Has("ads_app_key"));
  EXPECT_TRUE(eng::Settings::Main().GetBool("ads_show_fail", false));
}

TEST_F(ReplayTest, DamagedPartsAreNamed) {
  // The undamaged recording that each case below changes in one place.
  Replay good = Replay::Begin(5, true, {});
  good.tape.frames.push_back({0.02, 1, 0.02, {}});
  nlohmann::json base = nlohmann::json::parse(good.ToText());
  struct Case {
    const char* pointer;
    nlohmann::json value;
    const char* says;
  };
  // A frame is an array of its length, its steps, one more number and then its events, so
  // /frames/0/1 is the steps of the first frame. Messages count from 1, so index 0 is reported as
  // frame 1. json::array is spelled out because a braced list of pairs that start with a string
  // would otherwise become an object.
  const Case cases[] = {
      {"/seed", "-4", "seed"},
      {"/headless", 1, "headless"},
      {"/options/aiLevel", 10, "match options"},
      {"/options/mode", 0, "match options"},
      {"/start", "menu", "'start'"},
      {"/store", nlohmann::json::array({{"fb_name", "string", "x"}}), "fb_name"},
      {"/store", nlohmann::json::array({{"Coin", "int", "lots"}}), "Coin"},
      {"/settings", nlohmann::json::array({{"remote_config_url", "http://127.0.0.1:1/"}}), "setting"},
      {"/frames/0/1", 6, "frame 1: the steps"},
      {"/frames/0/0", 3.0, "frame 1: the length"},
      {"/frames/0", nlohmann::json::array({0.02, 1, 0.02, {"s", 4, 0, 0.0, 0.0}}), "frame 1: event 1"},
      {"/frames/0", nlohmann::json::array({0.02, 1, 0.02, {"k", "", 1}}), "frame 1: event 1"},
      {"/endHash", "xyz", "hash"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pointer);
    // Each case damages its own copy, so the message can only be about this one change.
    nlohmann::json j = base;
    j[nlohmann::json::json_pointer(c.pointer)] = c.value;
    std::string error;
    EXPECT_FALSE(Replay::Parse(j.dump(), error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST_F(ReplayTest, TheDataFolderKeepsTheNewestTwenty) {
  Replay r = Replay::Begin(1, true, {});
  std::vector<std::string> names;
  // Two saves more than are kept must push out the first two names. The names have to differ
  // although all the saves come from one recording, or fewer files would be left at the end.
  for (int i = 0; i < Replay::kKept + 2; ++i) names.push_back(r.Save());
  EXPECT_FALSE(eng::DataFolder::Exists(names[0]));
  EXPECT_FALSE(eng::DataFolder::Exists(names[1]));
  for (size_t i = 2; i < names.size(); ++i) EXPECT_TRUE(eng::DataFolder::Exists(names[i])) << names[i];
  fs::create_directories(root / "replays" / "notes");
  // The files that are kept plus the notes folder made just above.
  EXPECT_EQ(std::distance(fs::directory_iterator(root / "replays"), fs::directory_iterator()), Replay::kKept + 1)
      << "only match files are counted and dropped";
}

}  // namespace
