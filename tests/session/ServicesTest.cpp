/*
 * Drives the session manager on a headless engine and checks what it reports, saves and shows,
 * from analytics lines and play time to toasts and avatar pictures. A recording analytics system
 * goes into the engine before the manager starts, so tests can compare what was sent as ordered
 * strings. Saving is checked either in the JSON under the key "paragon" or by starting a new
 * manager over the same store after Manager::database was reset.
 */
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "SessionFixture.h"
#include "platform/core/Settings.h"
#include "platform/render/Sprite.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/Toast.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Png.h"
#include "platform/ui/RawImage.h"
#include "services/RemoteConfigControl.h"
#include "services/TrackerController.h"

namespace {

using nlohmann::json;

// Flattens each event or property into one string and keeps the call order, so a test compares a
// whole sequence with a single vector. An event with parameters reads "name a=b c=d", a property
// "property name=value"; user ids leave no trace.
struct FakeAnalytics : eng::AnalyticsService {
  std::vector<std::string> sent;
  void SetUserId(const std::string&) override {}
  void LogEvent(const std::string& name, const std::vector<eng::AnalyticsParameter>& parameters) override {
    std::string line = name;
    for (const auto& p : parameters) line += " " + p.name + "=" + p.value;
    sent.push_back(line);
  }
  void SetUserProperty(const std::string& name, const std::string& value) override {
    sent.push_back("property " + name + "=" + value);
  }
};

class Services : public SessionFixture {
 protected:
  Services() {
    analytics = engine.AddSystem<FakeAnalytics>();
    StartManager();
    engine.CreateObject("TrackerController")->AddComponent<TrackerController>();
    // Drops anything start-up reported, so a test sees just its own calls.
    analytics->sent.clear();
  }
  // Settings and toasts are process-wide, so an "offline" flag or a shown message would otherwise
  // reach the next test.
  ~Services() override {
    eng::Settings::Main().Clear();
    eng::Toast::Clear();
  }
  FakeAnalytics* analytics;
};

TEST_F(Services, ConvertTimeToStringPadsEachPart) {
  struct Case {
    int seconds;
    const char* text;
  };
  // 3725 s is 1 * 3600 + 2 * 60 + 5, hence 01:02:05. At 360000 s the hours grow to three digits
  // instead of wrapping at a day or being cut to two.
  for (Case c : {Case{0, "00:00:00"}, Case{59, "00:00:59"}, Case{600, "00:10:00"}, Case{3725, "01:02:05"},
                 Case{36000, "10:00:00"}, Case{360000, "100:00:00"}})
    EXPECT_EQ(Manager::ConvertTimeToString(c.seconds), c.text) << c.seconds;
}

TEST_F(Services, CheckInternetRunsTheMatchingActionOrTellsThePlayer) {
  std::vector<std::string> ran;
  auto online = [&] { ran.push_back("online"); };
  auto offline = [&] { ran.push_back("offline"); };
  manager->CheckInternet(online, offline);
  eng::Settings::Main().Set("offline", "true");
  manager->CheckInternet(online, offline);
  EXPECT_EQ(eng::Toast::Current(engine.time.realTime), nullptr);
  // With no offline action given, the message takes its place; the online action is not run
  // either, so the list keeps its two entries.
  manager->CheckInternet(online);
  EXPECT_EQ(ran, (std::vector<std::string>{"online", "offline"}));
  ASSERT_NE(eng::Toast::Current(engine.time.realTime), nullptr);
  EXPECT_EQ(*eng::Toast::Current(engine.time.realTime), "No internet connection!");
  EXPECT_TRUE(Logged("No internet connection!"));
}

TEST_F(Services, AnalyticsWaitForReadinessExceptPropertiesByName) {
  manager->LogFirebaseEvent("slotmachine_coin");
  manager->ResetStory();
  // The event and the mode start are dropped while firebaseIsReady is false, but the coin
  // properties still go out. Coin(130) sets the balance and does not add to the 100 the player
  // starts with.
  Manager::database->Coin(130);
  EXPECT_EQ(analytics->sent, (std::vector<std::string>{"property current_coin=130", "property total_coin=130"}));

  analytics->sent.clear();
  manager->firebaseIsReady = true;
  manager->gameMode = GameMode::Survival;
  manager->LogFirebaseEvent("slotmachine_coin");
  manager->ResetStory();
  // Going from 130 down to 100 is a spend of 30, which is why spend_coin appears here and
  // total_coin does not.
  Manager::database->Coin(100);
  Manager::database->Gem(7);
  EXPECT_EQ(analytics->sent,
            (std::vector<std::string>{"slotmachine_coin", "play_mode action_type=_start type_mode=_survival",
                                      "property sort_currency_current=100", "property current_coin=100",
                                      "property spend_coin=30", "property current_gem=7",
                                      "property hard_currency_current=7"}));
}

TEST_F(Services, PauseAccountsPlayTimeAndSavesIt) {
  engine.LoadScene("Menu1");
  // Play time is kept in whole seconds: 10.5 s counts as 10.
  engine.RunSeconds(10.5);
  engine.NotifyPause(true);
  EXPECT_EQ(Manager::database->TimePlay(), 10);
  EXPECT_EQ(Manager::database->TimePlayLevel(), 0);  // not in a match

  engine.LoadScene("GamePlay");
  // The level clock starts here, so the next pause measures 5 s for the match while the total
  // grows from 10 to 15.
  manager->lastTimePlayLevel = static_cast<float>(engine.time.time);
  engine.RunSeconds(5);
  engine.NotifyPause(false);  // resuming changes nothing
  engine.NotifyPause(true);
  EXPECT_EQ(Manager::database->TimePlay(), 15);
  EXPECT_EQ(Manager::database->TimePlayLevel(), 5);
  Restart();
  EXPECT_EQ(Manager::database->TimePlay(), 15);
  EXPECT_EQ(Manager::database->TimePlayLevel(), 5);
}

// A desktop window closed, or the process signalled, ends without a pause: quitting runs the pause
// path once, and never counts seconds twice after a real pause.
TEST_F(Services, QuittingCountsThePlayTimeOnce) {
  struct Case {
    const char* name;
    bool pausedFirst;
    int timePlay, timePlayLevel;
  };
  // Both rows expect the same totals: 5 s in the menu plus 7.5 s in the match is 12.5, kept as 12,
  // and the match alone is 7.5, kept as 7. Counting again on quitting after a pause would push the
  // second row higher.
  for (Case c : {Case{"closed while playing", false, 12, 7}, Case{"closed while paused", true, 12, 7}}) {
    SCOPED_TRACE(c.name);
    eng::Engine run;
    run.RegisterScene("GamePlay", [] {});
    run.RegisterScene("Menu1", [] {});
    {
      eng::Engine::BuildBatch batch(run);
      run.CreateObject("Manager")->AddComponent<Manager>()->setting = SmallCatalogue();
    }
    Manager* session = eng::Engine::Get().FindObjectOfType<Manager>();
    run.LoadScene("Menu1");
    run.RunSeconds(5);
    run.LoadScene("GamePlay");
    session->lastTimePlayLevel = static_cast<float>(run.time.time);
    run.RunSeconds(7.5);
    if (c.pausedFirst) run.NotifyPause(true);
    run.Shutdown();
    EXPECT_EQ(Manager::database->TimePlay(), c.timePlay);
    EXPECT_EQ(Manager::database->TimePlayLevel(), c.timePlayLevel);
    EXPECT_EQ(json::parse(store().GetString("paragon"))["_timePlay"], c.timePlay);
    // The second row needs an empty store and no database in memory, or its seconds would add to
    // the 12 already saved.
    store().DeleteAll();
    ForgetProcessState();
  }
}

TEST_F(Services, EveryScreenChangeIsSaved) {
  engine.LoadScene("Menu1");
  engine.RunFrames(1);
  Manager::database->isFirstTut = true;  // changed, not saved
  EXPECT_FALSE(json::parse(store().GetString("paragon"))["isFirstTut"]);
  engine.LoadScene("GamePlay");
  engine.RunFrames(1);
  EXPECT_TRUE(json::parse(store().GetString("paragon"))["isFirstTut"]);
}

TEST_F(Services, QuittingSavesThePlayerRecord) {
  Manager::database->isFirstTut = true;
  engine.Shutdown();
  // Dropping the in-memory record leaves the store as the sole source for the second manager, so
  // the flag survives only if it was written by then.
  ForgetProcessState();
  eng::Engine again;
  again.RegisterScene("GamePlay", [] {});
  {
    eng::Engine::BuildBatch batch(again);
    again.CreateObject("Manager")->AddComponent<Manager>()->setting = SmallCatalogue();
  }
  EXPECT_TRUE(Manager::database->isFirstTut);
}

TEST_F(Services, RandomEnemyComesFromTheCatalogueOrIsTheDefaultOnRestrictedIos) {
  std::set<std::string> seen;
  // With even odds over four ids, 200 draws make it practically certain that each turns up, so the
  // exact set can be compared.
  for (int i = 0; i < 200; ++i) {
    manager->RandomIdEnemy();
    seen.insert(manager->idCurEnemyStory);
  }
  EXPECT_EQ(seen, (std::set<std::string>{"char_default", "char_1", "char_2", "char_3"}));

  manager->isIos = true;
  for (int i = 0; i < 20; ++i) {
    manager->RandomIdEnemy();
    EXPECT_EQ(manager->idCurEnemyStory, "char_default");
  }
}

TEST_F(Services, TutorialAndMatchCountsAreReportedAsLevelUser) {
  manager->firebaseIsReady = true;
  engine.LoadScene("GamePlay");
  manager->gameMode = GameMode::QuickPlay;
  manager->gameState = GameState::Playing;
  manager->EndStoryMode(false);  // the tutorial: the record's isFirstTut is still false
  engine.RunSeconds(3);
  Manager::database->isFirstTut = true;
  engine.LoadScene("GamePlay");
  manager->ResetStory();
  for (int round = 0; round < 2; ++round) {
    // The state goes back to Playing before each end of match. The two wins together add a single
    // level_user entry, value=2, after the tutorial's 1_lose.
    manager->gameState = GameState::Playing;
    manager->EndStoryMode(true);
    engine.RunSeconds(4);
  }
  std::vector<std::string> levelUser;
  for (const auto& s : analytics->sent)
    if (s.rfind("level_user", 0) == 0) levelUser.push_back(s);
  EXPECT_EQ(levelUser, (std::vector<std::string>{"level_user value=1_lose", "level_user value=2"}));
}

TEST_F(Services, AvatarGettersTakeIconsFromTheAtlases) {
  struct Case {
    const eng::Sprite* sprite;
    const char* path;
  };
  // Weapon icons are numbered from 1 while weapon ids start at 0, so 0 gives _1 and 44 gives _45;
  // wings and pets use their index unchanged.
  for (Case c : {Case{manager->GetAvatarSprite("char_goku"), "characters/char_goku"},
                 Case{manager->GetAvatarWeapon(0), "weapons/_1"}, Case{manager->GetAvatarWeapon(44), "weapons/_45"},
                 Case{manager->GetAvatarWing(6), "loadout/wing6"}, Case{manager->GetAvatarPet(0), "loadout/pet0"}}) {
    ASSERT_NE(c.sprite, nullptr) << c.path;
    EXPECT_EQ(c.sprite->path(), c.path);
  }
  EXPECT_EQ(manager->GetAvatarSprite("char_nobody"), nullptr);
}

TEST_F(Services, SavedProfilePictureIsShownWhenReadable) {
  std::filesystem::path previous = eng::DataFolder::Root();
  // The process id in the folder name keeps test processes that run side by side from sharing a
  // picture.
  std::filesystem::path folder = std::filesystem::temp_directory_path() / ("session-test-" + std::to_string(getpid()));
  eng::DataFolder::SetRoot(folder);
  eng::RawImage* image = engine.CreateObject("Avatar")->AddComponent<eng::RawImage>();

  manager->SetAvatarLocal(*image);  // no picture saved yet
  EXPECT_FALSE(image->hasImage());
  eng::Image picture{2, 1, {255, 0, 0, 255, 0, 0, 255, 255}};
  ASSERT_TRUE(eng::DataFolder::WriteBytes("avatarfb.png", eng::Png::Encode(picture)));
  manager->SetAvatarLocal(*image);
  EXPECT_EQ(image->image().rgba, picture.rgba);
  // Three bytes cannot even hold the eight-byte PNG signature, so decoding must fail.
  const uint8_t junk[] = {1, 2, 3};
  ASSERT_TRUE(eng::DataFolder::WriteBytes("avatarfb.png", junk));
  manager->SetAvatarLocal(*image);
  EXPECT_EQ(image->image().rgba, picture.rgba);  // kept

  eng::DataFolder::SetRoot(previous);
  std::filesystem::remove_all(folder);
}

}  // namespace
