/*
 * Checks the exact JSON lines that game events turn into, which of them need analytics to be
 * ready, and which statistics are counted along the way. Most tests start a session and a tracking
 * controller, send through Tracker or Constant, and compare the lines the fixture collected. The
 * flag firebaseIsReady on the manager gates most senders, so tests flip it to see what is dropped.
 * The last two use the desktop writer directly and look at its file.
 */
#include <fstream>
#include <functional>

#include "ServicesFixture.h"
#include "duel/match/GameManager.h"
#include "duel/match/weaponChoose.h"
#include "platform/services/DesktopAnalytics.h"
#include "platform/services/DeviceInfo.h"
#include "services/Constant.h"
#include "services/Feature_CLICK_ITEM_SURVIVAL.h"
#include "services/Feature_LEVEL_STORY.h"
#include "services/Feature_LEVEL_USER.h"
#include "services/Feature_LOGIN_FB.h"
#include "services/Feature_PLAY_MODE.h"
#include "services/Feature_SETTING_CONTROL.h"
#include "services/Feature_SLOT_MACHINE.h"
#include "services/Feature_UNLOCK_ITEM.h"
#include "services/Tracker.h"
#include "services/TrackerController.h"

using Tessera::Constant;

namespace {

class AnalyticsTest : public ServicesFixture {
 protected:
  void StartTracking(bool ready) {
    // The session comes first because the readiness flag lives on it.
    StartManager(ready);
    tracker = Start<TrackerController>("TrackerController");
    Lines().clear();  // the user id
  }
  TrackerController* tracker = nullptr;
};

TEST_F(AnalyticsTest, TypedRecordsAreSentInTheirExactForm) {
  StartTracking(true);
  struct Case {
    const char* name;
    std::function<void()> send;
    const char* line;
  };
  const Case cases[] = {
      {"unlock by coin",
       [] {
         Feature_UNLOCK_ITEM e;
         e.type_item = Feature_UNLOCK_ITEM::TYPE_ITEM::_character;
         // Set before action_name but written after it: the order in the line belongs to the
         // record, not to the assignments.
         e.type_unlock = Feature_UNLOCK_ITEM::TYPE_UNLOCK::_coin;
         e.action_name = Feature_UNLOCK_ITEM::ACTION_NAME::_unlock;
         e.name_item = "Venom";
         Tracker::LogEvent(e);
       },
       R"({"event":"unlock_item","params":{"type_item":"_character","action_name":"_unlock","type_unlock":"_coin","name_item":"Venom"}})"},
      {"play mode with two fields set",
       [] {
         // Fields left unset, here status and from, are missing from the line rather than sent
         // empty.
         Feature_PLAY_MODE e;
         e.action_type = Feature_PLAY_MODE::ACTION_TYPE::_start;
         e.type_mode = Feature_PLAY_MODE::TYPE_MODE::_online;
         Tracker::LogEvent(e);
       },
       R"({"event":"play_mode","params":{"action_type":"_start","type_mode":"_online"}})"},
      {"home from the end screen",
       [] {
         Feature_PLAY_MODE e;
         e.action_type = Feature_PLAY_MODE::ACTION_TYPE::_action;
         e.type_mode = Feature_PLAY_MODE::TYPE_MODE::_2player;
         e.status = Feature_PLAY_MODE::STATUS::_lose;
         e.from = Feature_PLAY_MODE::FROM::_endgame;
         Tracker::LogEvent(e);
       },
       R"({"event":"play_mode","params":{"action_type":"_action","type_mode":"_2player","status":"_lose","from":"_endgame"}})"},
      {"free slot-machine spin", [] { Tracker::LogEvent(Feature_SLOT_MACHINE{}); },
       R"({"event":"slot_machine","params":{}})"},
      {"story start without stars",
       [] {
         Feature_LEVEL_STORY e;
         e.value = "12";
         e.action_type = Feature_LEVEL_STORY::ACTION_TYPE::_start;
         // Zero stands for no star value, so the field is left out.
         e.star = static_cast<Feature_LEVEL_STORY::STAR>(0);
         Tracker::LogEvent(e);
       },
       R"({"event":"level_story","params":{"value":"12","action_type":"_start"}})"},
      {"a text field reading NONE is not sent",
       [] {
         Feature_LEVEL_USER e;
         // The text NONE counts as unset, just like an untouched field.
         e.value = "NONE";
         Tracker::LogEvent(e);
       },
       R"({"event":"level_user","params":{}})"},
      {"control choice",
       [] {
         Feature_SETTING_CONTROL e;
         e.action_name = Feature_SETTING_CONTROL::ACTION_NAME::_choose;
         e.type_controll = Feature_SETTING_CONTROL::TYPE_CONTROLL::_1hand;
         Tracker::LogEvent(e);
       },
       R"({"event":"setting_control","params":{"action_name":"_choose","type_controll":"_1hand"}})"},
      {"automatic login",
       [] {
         Feature_LOGIN_FB e;
         e.action_name = Feature_LOGIN_FB::ACTION_NAME::_auto_login;
         Tracker::LogEvent(e);
       },
       R"({"event":"login_fb","params":{"action_name":"_auto_login"}})"},
      {"survival item",
       [] {
         Feature_CLICK_ITEM_SURVIVAL e;
         e.name_item = "FullHeal";
         e.level_click = "3";
         Tracker::LogEvent(e);
       },
       R"({"event":"click_item_survival","params":{"name_item":"FullHeal","level_click":"3"}})"},
      {"typed user property",
       [] {
         Tracker::SetUserProperties({USER_PROPERTIES_TYPE::sort_currency_current, "150"});
       },
       R"({"user_property":"sort_currency_current","value":"150"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so the comparison below also fails on an extra line.
    Lines().clear();
    c.send();
    EXPECT_EQ(Lines(), std::vector<std::string>{c.line});
  }
}

TEST_F(AnalyticsTest, ParameterEventsKeepTheirOrderAndTexts) {
  StartTracking(true);
  // The unbalanced bracket is part of the text sent and must come out unchanged. It also puts a
  // bracket and a quote side by side in the expected line, which would end a plain raw string,
  // hence the x delimiter there.
  Constant::LogUIInteraction("menu", "click", "change_control)");
  Constant::LogCoinFlow("open_chest_by_coin", "out", 2000);
  Constant::LogGemFlow("unlock_pet", "out", 15);
  Constant::LogAdsImpression(true, "ra_free_coin_menu", true);
  Constant::LogAdsImpression(false, "fa_end_round", false);
  // Whole reals lose their decimal part: 2.0 is sent as 2, while 2.5 stays 2.5.
  Constant::LogFirebaseEvent("reals", {Constant::MakeParam("half", 2.5), Constant::MakeParam("whole", 2.0)});
  EXPECT_EQ(
      Lines(),
      (std::vector<std::string>{
          R"x({"event":"ui_interaction","params":{"action_name":"menu","value":"click","status_location":"change_control)"}})x",
          R"({"event":"coin_flow","params":{"action_name":"open_chest_by_coin","action_type":"out","value":"2000"}})",
          R"({"event":"gem_flow","params":{"action_name":"unlock_pet","action_type":"out","value":"15"}})",
          R"({"event":"ads_impress","params":{"action_name":"ads_reward","status_Ad_position":"ra_free_coin_menu","status_Ads":"True","status_internet":"1"}})",
          R"({"event":"ads_impress","params":{"action_name":"force_ads","status_Ad_position":"fa_end_round","status_Ads":"False","status_internet":"1"}})",
          R"({"event":"reals","params":{"half":"2.5","whole":"2"}})",
      }));
}

TEST_F(AnalyticsTest, OnlyPropertiesByNameGoOutBeforeAnalyticsAreReady) {
  struct Case {
    const char* name;
    std::function<void()> send;
    bool sentBeforeReady;
  };
  const Case cases[] = {
      {"typed event", [] { Tracker::LogEvent(Feature_SLOT_MACHINE{}); }, false},
      {"typed user property",
       [] {
         Tracker::SetUserProperties({USER_PROPERTIES_TYPE::login_fb, "1"});
       },
       false},
      {"parameter event", [] { Constant::LogCoinFlow("win_battle", "in", 50); }, false},
      {"plain event", [] { Constant::LogFirebaseEvent("slotmachine_coin"); }, false},
      {"user property by name", [] { Constant::SendUserProperty(Constant::CURRENT_COIN, "5"); }, true},
  };
  StartTracking(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lines().clear();
    // Reset for each case, since the previous one left it true.
    manager->firebaseIsReady = false;
    c.send();
    EXPECT_EQ(Lines().size(), c.sentBeforeReady ? 1u : 0u);
    manager->firebaseIsReady = true;
    c.send();
    // The lines are not cleared between the two sends. A gated sender goes from 0 to 1, so its
    // first call was dropped and not kept for later; the property by name goes from 1 to 2.
    EXPECT_EQ(Lines().size(), c.sentBeforeReady ? 2u : 1u);
  }
}

TEST_F(AnalyticsTest, WithoutASessionNothingWaitingForReadinessIsSentAndNoSessionIsMade) {
  // Started without StartManager, so the senders below find no session to ask for readiness.
  Start<TrackerController>("TrackerController");
  Lines().clear();
  Tracker::LogEvent(Feature_SLOT_MACHINE{});
  Constant::LogUIInteraction("menu", "click", "show_info");
  Constant::LogFirebaseEvent("slotmachine_coin");
  // Finishing a level also updates statistics held by the session, so it has to cope with there
  // being none.
  Constant::LogLevelStatusFinishMode(3, true);
  EXPECT_TRUE(Lines().empty());
  // Looking for the session must not create one as a side effect.
  EXPECT_EQ(engine.FindObjectOfType<Manager>(), nullptr);
}

TEST_F(AnalyticsTest, TheControllerSetsTheDeviceIdOnceAndKeepsOneInstance) {
  StartManager(true);
  auto* first = Start<TrackerController>("TrackerController");
  eng::Ref<TrackerController> second;
  {
    // Held in a batch: outside a frame a destroyed object is freed at once.
    eng::Engine::BuildBatch batch(engine);
    second = Start<TrackerController>("TrackerController 2");
  }
  engine.RunFrames(1);
  std::string id = eng::DeviceInfo::UniqueIdentifier();
  EXPECT_EQ(id.size(), 32u);
  // A second call returns the same id instead of making a new one.
  EXPECT_EQ(eng::DeviceInfo::UniqueIdentifier(), id);  // kept in the data folder
  // One line for two controllers: the duplicate goes away without sending the id again.
  EXPECT_EQ(Lines(), std::vector<std::string>{R"({"user_id":")" + id + R"("})"});
  EXPECT_EQ(TrackerController::instance.get(), first);
  EXPECT_FALSE(second);

  engine.RegisterScene("Other", [] {});
  engine.LoadScene("Other");
  // Runs a frame in the new scene, so the check below shows that the controller outlived the old
  // one.
  engine.RunFrames(1);
  EXPECT_EQ(TrackerController::instance.get(), first);
}

TEST_F(AnalyticsTest, LevelStatusDescribesTheMatch) {
  StartTracking(true);
  Manager::database->idCharacter = "char_venom";
  Manager::database->idWeaponGameplay = 2;
  manager->idMap = 7;
  manager->gameMode = GameMode::Story;
  Constant::LogLevelStatusEnterMode();
  // The index counts from 0. The play_story_mode line reports it plus one, while level_status
  // reports it as it is.
  int story = manager->GetCurrentIndexStoryMode();
  EXPECT_EQ(
      Lines(),
      (std::vector<std::string>{
          R"({"event":"play_story_mode","params":{"level":")" + std::to_string(story + 1) + R"("}})",
          R"({"event":"level_status","params":{"action_name":"enter_level","status_mode":"story_mode","value":")" +
              std::to_string(story) + R"(","weapon":"Hammer","character":"char_venom","map":"7"}})",
      }));

  // A random draw (or a trial) equipped another weapon than the record's: the held one is reported
  // and counted.
  Lines().clear();
  // Differs from the record's weapon 2, which was reported as Hammer above, so Hook in both lines
  // can only come from the equipped number.
  Start<weaponChoose>("weaponChoose")->equippedNumber1 = 3;
  weaponChoose::Instance();
  manager->gameMode = GameMode::QuickPlay;
  Constant::LogLevelStatusEnterMode();
  Constant::LogLevelStatusFinishMode(0, true);
  ASSERT_EQ(Lines().size(), 2u);
  for (const auto& line : Lines()) EXPECT_NE(line.find(R"("weapon":"Hook")"), std::string::npos) << line;
  // Equipped number 3 is counted at index 2. The sum is 1 after two entries and one finish, and
  // the Hammer from the story entry left no count, so finishing is what counts a weapon.
  EXPECT_EQ(manager->dataTracking.weapon, (std::vector<int>{0, 0, 1}));

  Lines().clear();
  weaponChoose::Instance()->equippedNumber1 = 0;  // nothing equipped: the record's choice
  // With neither an equipped weapon nor a recorded choice, the line reads Random Weapon.
  Manager::database->idWeaponGameplay = 0;
  manager->gameMode = GameMode::TwoPlayer;
  Constant::LogLevelStatusFinishMode(4, true);
  EXPECT_EQ(
      Lines(),
      std::vector<std::string>{
          R"({"event":"level_status","params":{"action_name":"finish_level","status_mode":"two_player","value":"4","weapon":"Random Weapon","character":"char_venom","status":"win","difficulty":"","map":"7"}})"});
}

TEST_F(AnalyticsTest, FinishingCountsSurvivalAlwaysAsALossAndQuickPlayByResult) {
  StartTracking(true);
  manager->gameMode = GameMode::Survival;
  manager->currentRound = 6;
  // A win is passed in on purpose: survival reports a loss whatever the flag says. The first
  // argument becomes the value field.
  Constant::LogLevelStatusFinishMode(1234, true);
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_NE(Lines()[0].find(R"("status_mode":"survival","value":"1234")"), std::string::npos) << Lines()[0];
  EXPECT_NE(Lines()[0].find(R"("status":"lose")"), std::string::npos) << Lines()[0];
  EXPECT_EQ(manager->dataTracking.totalSurvival, 1);
  // The best round is taken from the session's currentRound, not from the 1234 passed above.
  EXPECT_EQ(manager->dataTracking.maxRound, 6);

  manager->gameMode = GameMode::QuickPlay;
  // Quick play reads its difficulty from here. In the two-player line of the test above it stayed
  // empty.
  Start<GameManager>("GameManager")->AiLevel = 7;
  Lines().clear();
  Constant::LogLevelStatusFinishMode(0, true);
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_NE(Lines()[0].find(R"("status":"win","difficulty":"7")"), std::string::npos) << Lines()[0];
  Constant::LogLevelStatusFinishMode(0, false);
  // Two quick-play finishes, one of them won. The survival run before them is kept in its own
  // total and does not add to this one.
  EXPECT_EQ(manager->dataTracking.total, 2);
  EXPECT_EQ(manager->dataTracking.totalWin, 1);
  // Counting feeds the saved statistics even while analytics are not ready.
  manager->firebaseIsReady = false;
  Constant::LogLevelStatusFinishMode(0, true);
  EXPECT_EQ(manager->dataTracking.total, 3);
}

TEST_F(AnalyticsTest, AWriterReadyAtOnceTakesTheFirstMatchStartBeforeAnyFrame) {
  StartTracking(false);
  // Set before RemoteConfigControl starts, because no frame runs between that start and
  // ResetStory.
  analytics->readyAtOnce = true;
  Start<RemoteConfigControl>("RemoteConfigControl");
  manager->gameMode = GameMode::QuickPlay;
  manager->ResetStory();
  EXPECT_EQ(Lines(), std::vector<std::string>{
                         R"({"event":"play_mode","params":{"action_type":"_start","type_mode":"_online"}})"});

  // Not ready (the real not-ready case): dropped, as before.
  ForgetProcessState();
  // The old session has to be gone before a new one starts, and the frame that follows lets the
  // destruction finish.
  engine.Destroy(&manager->gameObject());
  engine.RunFrames(1);
  StartManager(false);
  analytics->readyAtOnce = false;
  Start<RemoteConfigControl>("RemoteConfigControl 2");
  // Drops whatever start-up sent, so an empty list means that ResetStory itself sent nothing.
  Lines().clear();
  manager->ResetStory();
  EXPECT_TRUE(Lines().empty());
}

TEST_F(AnalyticsTest, TheDesktopWriterIsReadyOnceItsFileIsOpenUnlessServicesAreOff) {
  {
    eng::DesktopAnalytics writer;
    EXPECT_TRUE(writer.ReadyAtOnce());
    EXPECT_TRUE(std::filesystem::exists(dataRoot / eng::DesktopAnalytics::kFileName));
  }
  eng::Settings::Main().Set("services_unavailable", "true");
  eng::DesktopAnalytics off;
  EXPECT_FALSE(off.ReadyAtOnce());
  // Removes the switch again, so the unwritable folder alone can make the last writer not ready.
  eng::Settings::Main().Clear();
  // Linux does not let folders be created under /proc, so the writer cannot open its file there.
  eng::DataFolder::SetRoot("/proc/no-such-folder");
  eng::DesktopAnalytics unwritable;
  EXPECT_FALSE(unwritable.ReadyAtOnce());
}

TEST_F(AnalyticsTest, TheDesktopWriterAppendsOneLinePerCallToTheDataFolder) {
  {
    eng::DesktopAnalytics writer;
    writer.SetUserId("abc");
    // This writer is destroyed at the end of the block, which stands in for a finished run of the
    // game.
    writer.LogEvent("coin_flow", {{"action_name", "win_battle"}, {"action_type", "in"}, {"value", "50"}});
  }
  eng::DesktopAnalytics next;  // a later run appends
  next.SetUserProperty("current_coin", "150");
  // Read while the second writer is still open, so its line must reach the file with the call and
  // not when the writer closes.
  std::ifstream file(dataRoot / eng::DesktopAnalytics::kFileName);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       R"({"user_id":"abc"})",
                       R"({"event":"coin_flow","params":{"action_name":"win_battle","action_type":"in","value":"50"}})",
                       R"({"user_property":"current_coin","value":"150"})",
                   }));
}

}  // namespace
