#include "ScreensFixture.h"
#include "platform/ui/Label.h"
#include "screens/menu/UIMenuManager.h"

namespace {

std::time_t fakeNow = 1'700'000'000;

class MenuTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    UIMenuManager::Now = [] { return fakeNow; };
  }
  void TearDown() override {
    UIMenuManager::Now = [] { return std::time(nullptr); };
  }
  UIMenuManager* OpenMenu(Launch& l) {
    Manager::database->isFirstTut = true;
    l.engine->LoadScene("Menu1");
    l.engine->RunFrames(10);
    return l.engine->FindObjectOfType<UIMenuManager>();
  }
  std::string Timer(Launch& l) { return l.engine->Find("txtTimeCoolDown")->GetComponent<eng::Label>()->text; }
};

TEST_F(MenuTest, TimedGiftPaysOnceAndWaitsEightHoursWhateverTheClockDoes) {
  Launch l;
  UIMenuManager* menu = OpenMenu(l);
  int coins = Manager::database->Coin();
  ASSERT_TRUE(menu->freeCoin) << "a gift never taken is there at once";
  EXPECT_EQ(Timer(l), "FREE");
  ASSERT_TRUE(l.driver->Press("btnFreeCoinNoAds"));
  menu->ClickButtonFreeCoinNoAds();  // a second tap before the button's look has caught up
  EXPECT_FALSE(l.driver->Press("btnFreeCoinNoAds")) << "the button is no longer pressable";
  EXPECT_EQ(Manager::database->Coin(), coins + 1000);

  fakeNow += 8 * 3600 - (7 * 3600 + 5 * 60 + 9);  // 7:05:09 left
  l.engine->RunFrames(1);
  EXPECT_EQ(Timer(l), "FREE : 7:5:9");

  // The clock set back a day: no gift, and the wait restarts from now instead of lasting a day more.
  fakeNow -= 24 * 3600;
  l.engine->RunFrames(1);
  EXPECT_FALSE(menu->freeCoin);
  EXPECT_EQ(Timer(l), "FREE : 8:0:0");
  fakeNow += 8 * 3600;
  l.engine->RunFrames(1);
  EXPECT_TRUE(menu->freeCoin);
  EXPECT_EQ(Manager::database->Coin(), coins + 1000) << "becoming available pays nothing by itself";

  // A damaged time stamp in the saved data offers the gift rather than locking it. (The menu reads the
  // stamp when it opens and after taking the gift, not every frame.)
  menu->ClickButtonFreeCoinNoAds();
  eng::KeyValueStore::Main().SetString("DateTimeFreeCoin", "yesterday-ish");
  menu = OpenMenu(l);
  EXPECT_TRUE(menu->freeCoin);
}

TEST_F(MenuTest, VideoLadderPaysItsStepsInOrderAndWraps) {
  Launch l;
  UIMenuManager* menu = OpenMenu(l);
  int coins = Manager::database->Coin();
  ASSERT_TRUE(l.driver->Press("ButtonOpenFreeCoin"));
  l.driver->Wait(0.5f);
  int paid = 0;
  const auto& steps = menu->listValueFreeCoin;
  for (size_t i = 0; i <= steps.size(); ++i) {
    size_t step = i % steps.size();
    EXPECT_FALSE(l.driver->Press("Free Coin Step " + std::to_string((step + 1) % steps.size())))
        << "only the current step is pressable";
    ASSERT_TRUE(l.driver->Press("Free Coin Step " + std::to_string(step)));
    l.driver->Wait(3);  // the house video, its reward and the pieces' flight
    paid += steps[step];
    EXPECT_EQ(Manager::database->Coin(), coins + paid) << "step " << step;
  }
}

TEST_F(MenuTest, QuickPlayTwiceStartsOneMatchmakingAndNoNetworkShowsThePopup) {
  eng::Settings::Main().Set("offline", "true");
  {
    Launch l;
    UIMenuManager* menu = OpenMenu(l);
    menu->ButtonQuickPlayMode();
    l.engine->RunFrames(30);
    EXPECT_TRUE(l.engine->Find("popupNoInternet")) << "the no-internet popup";
    EXPECT_FALSE(menu->oneClickButtonOnlineMode) << "quick play can be pressed again";
  }
  eng::Settings::Main().Set("offline", "false");
  Launch l;
  UIMenuManager* menu = OpenMenu(l);
  int battles = eng::KeyValueStore::Main().GetInt("Count_Battle_Online", 0);
  menu->ButtonQuickPlayMode();
  menu->ButtonQuickPlayMode();
  l.driver->Wait(9);
  EXPECT_EQ(l.engine->activeSceneName(), "GamePlay");
  EXPECT_EQ(eng::KeyValueStore::Main().GetInt("Count_Battle_Online", 0), battles + 1);
}

}  // namespace
