/*
 * Checks the two offers that can interrupt a match: the rating request, which comes in stages, and
 * the free trial of a weapon. Progress is kept in the key-value store, so the tests steer it by
 * writing counters such as count_login and read the outcome back from the same store. Wins are
 * reported straight to the match screen through CheckShowRate, without playing the rounds, and the
 * driver presses the popups' buttons as a player would.
 */
#include "ScreensFixture.h"
#include "duel/match/GameManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "screens/gameplay/UIGamePlayManager.h"
#include "services/RateGameCallColtrol.h"

namespace {

class Rating : public ScreensTest {
 protected:
  // Starts a quick match without the splash or the menu. The tutorial is marked as done and the
  // free weapon offer as used up, so neither stands in front of the rating popups.
  UIGamePlayManager* OpenMatch(Launch& l) {
    Manager::database->isFirstTut = true;
    store().SetInt("CountShowPopupFreeVipWeapon", 2);
    Manager::Instance()->gameMode = GameMode::QuickPlay;
    l.engine->CreateObject("GameManager")->AddComponent<GameManager>()->OnSinglePlayClick();
    l.engine->RunFrames(45);
    return l.engine->FindObjectOfType<UIGamePlayManager>();
  }
  static eng::KeyValueStore& store() { return eng::KeyValueStore::Main(); }
  // A popup that was never created and one that is hidden, itself or through a parent, both count
  // as not shown.
  static bool Shown(Launch& l, const char* name) {
    eng::GameObject* o = l.engine->Find(name);
    return o && o->activeInHierarchy();
  }
};

TEST_F(Rating, FourthWinGivesTheWeaponThenTheStarsAndLaterStagesWaitForTheirLoginDays) {
  Launch l;
  UIGamePlayManager* screen = OpenMatch(l);
  // Four results but only three wins: the loss neither counts nor starts the count again, so the
  // next win is the fourth.
  for (bool win : {true, false, true, true}) screen->CheckShowRate(win);
  EXPECT_FALSE(Shown(l, "popRateGift")) << "three wins so far";
  screen->CheckShowRate(true);
  ASSERT_TRUE(Shown(l, "popRateGift"));
  EXPECT_EQ(store().GetInt("FirstRate", 0), 1);
  l.driver->Wait(0.5f);
  l.driver->Screenshot("rate_gift.png");
  // Closing the gift does two things at once: it unlocks the weapon and opens the star popup.
  ASSERT_TRUE(l.driver->Press("ButtonCloseRateGift"));
  EXPECT_TRUE(Manager::database->weapons.at(14).isUnlock) << "weapon number 15 is the gift";
  ASSERT_TRUE(Shown(l, "popRate"));
  l.driver->Wait(0.5f);
  l.driver->Screenshot("rate.png");
  ASSERT_TRUE(l.driver->Press("Star3"));
  EXPECT_EQ(store().GetInt("StarRate", 0), 3);
  l.driver->Wait(2.2f);
  EXPECT_TRUE(Shown(l, "Rate_success"));
  l.driver->Wait(1.5f);
  EXPECT_FALSE(Shown(l, "popRate")) << "closes itself after the thanks";

  // Wins on other login days leave the second stage alone; the second win of day 2 opens it.
  store().SetInt("count_login", 1);
  screen->CheckShowRate(true);
  store().SetInt("count_login", 2);
  screen->CheckShowRate(true);
  EXPECT_FALSE(Shown(l, "popRate"));
  screen->CheckShowRate(true);
  EXPECT_TRUE(Shown(l, "popRate"));
  EXPECT_EQ(store().GetInt("FirstRate", 0), 2);
  l.driver->Wait(0.5f);
  ASSERT_TRUE(l.driver->Press("Star5"));
  EXPECT_EQ(store().GetInt("StarRate", 0), 5);
  // Lets the popup close itself after its thanks, so that the check below cannot mistake it for a
  // new one.
  l.driver->Wait(4);

  // Five stars given: the third stage never comes.
  store().SetInt("count_login", 3);
  screen->CheckShowRate(true);
  EXPECT_FALSE(Shown(l, "popRate"));
  EXPECT_EQ(store().GetInt("FirstRate", 0), 2);
}

// Both layouts carry the parts the screens bind; index 1 picks the wide one.
TEST_F(Rating, TheLauncherMakesTheWideLayoutForIndexOneAndTheTallOneOtherwise) {
  Launch l;
  RateGameCallColtrol* launcher = RateGameCallColtrol::Instance();
  EXPECT_EQ(RateGameCallColtrol::Instance(), launcher);
  eng::GameObject* canvas = l.engine->CreateObject("canvas");
  canvas->AddComponent<eng::Canvas>();
  for (auto [index, width] : {std::pair{1, 940.f}, {0, 640.f}, {2, 640.f}}) {
    SCOPED_TRACE(index);
    // The launcher hands the popup over hidden, and showing it is left to the caller. Index 2 is
    // tried as well as 0 to show that the tall layout is the fallback.
    eng::GameObject* popup = launcher->CallRate(index, canvas);
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->activeSelf());
    eng::GameObject* content = popup->FindDescendant("contentPopRate");
    ASSERT_TRUE(content);
    EXPECT_EQ(content->GetComponent<eng::UiRect>()->sizeDelta.x, width);
    for (const char* part : {"ButtonCloseRate", "Rate", "Rate_success", "Star1", "Star5 On", "Rate Thanks"})
      EXPECT_TRUE(popup->FindDescendant(part)) << part;
    if (index == 0) {
      popup->SetActive(true);
      l.driver->Wait(0.1f);
      l.driver->Screenshot("rate_tall.png");
      popup->SetActive(false);
    }
  }
}

TEST_F(Rating, VipOfferFreezesTheFirstRoundAndComesTwiceInAllTime) {
  for (int match = 0; match < 3; ++match) {
    // Each match is a new launch on the same store, so the count of offers carries over while the
    // engine starts afresh.
    Launch l;
    Manager::database->isFirstTut = true;
    Manager::Instance()->gameMode = GameMode::QuickPlay;
    Manager::Instance()->ResetStory();
    l.engine->CreateObject("GameManager")->AddComponent<GameManager>()->OnSinglePlayClick();
    l.engine->RunFrames(45);
    // Matches 0 and 1 get the offer. Match 2 finds the count at 2 and gets none, which ends the
    // loop.
    bool offered = match < 2;
    SCOPED_TRACE(match);
    ASSERT_EQ(Shown(l, "popupFreeVipWeapon"), offered);
    if (!offered) break;
    EXPECT_EQ(l.engine->time.timeScale, 0) << "the round waits for the answer";
    if (match == 0) {
      l.driver->Screenshot("vip_offer.png");
      ASSERT_TRUE(l.driver->Press("VipWeapon0"));
      EXPECT_TRUE(Manager::Instance()->isTryWeapon);
      EXPECT_EQ(Manager::Instance()->idTempWeapon, 34);
    } else {
      ASSERT_TRUE(l.driver->Press("CloseFreeVipWeapon"));
    }
    EXPECT_EQ(l.engine->time.timeScale, 1);
    // The result is not asserted, because the press may well be refused. What matters is that the
    // first answer stands: weapon 34 stays on trial in match 0, and nothing is tried in match 1.
    l.driver->Press("VipWeapon1");  // a late tap while the offer goes away
    EXPECT_EQ(Manager::Instance()->isTryWeapon, match == 0) << "answered once";
    if (match == 0) {
      EXPECT_EQ(Manager::Instance()->idTempWeapon, 34);
    }
  }
  EXPECT_EQ(store().GetInt("CountShowPopupFreeVipWeapon", 0), 2);
}

}  // namespace
