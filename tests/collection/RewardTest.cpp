// The menu's reward popups on a launched game: what they pay, what they save, and when.
#include <sstream>

#include "ScreensFixture.h"
#include "collection/OddsCommand.h"
#include "collection/SlotMachine.h"
#include "collection/UIFreeChestManager.h"
#include "collection/UILogin7Day.h"
#include "platform/core/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "screens/common/BackkeyManager.h"
#include "screens/menu/UIMenuManager.h"

namespace {

// The clock that each test moves by hand. It lives at namespace scope so that the captureless
// lambda in SetUp can read it, and adding seconds here changes the menu's time at once. Waiting on
// the driver leaves it where it is.
std::time_t fakeNow = 1'700'000'000;  // 2023-11-14, mid-month in every time zone

eng::KeyValueStore& Store() {
  return eng::KeyValueStore::Main();
}

class RewardTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // Tests move the clock, so it goes back to the start before each one.
    fakeNow = 1'700'000'000;
    UIMenuManager::Now = [] { return fakeNow; };
  }
  void TearDown() override {
    // Now is static and outlives the fixture, so without this a later test in the same process
    // would keep reading the frozen clock.
    UIMenuManager::Now = [] { return std::time(nullptr); };
  }

  // The menu after the tutorial, its first start behind it, today's calendar day claimed.
  void OpenMenu(Launch& l) {
    // The flags and keys go in before LoadScene, so the menu already finds them when it starts. A
    // test that needs another state changes it after this call, as the calendar test does with
    // login_7_claimed.
    Manager::database->isFirstTut = true;
    Manager::database->isFirstLogin7Day = true;
    Store().SetString("last_day_play", UIMenuManager::FormatLocalTime(fakeNow));
    Store().SetInt("count_login", 1);
    Store().SetInt("login_7_claimed", 1);
    Store().SetInt("StarRate", 5);  // no rating prompt after a jackpot
    l.engine->LoadScene("Menu1");
    l.engine->RunFrames(10);
  }
  // The object must be in the scene and carry a Label, as neither lookup is checked here.
  std::string Text(Launch& l, const char* name) { return l.engine->Find(name)->GetComponent<eng::Label>()->text; }
  // What a process killed now would find: the record as last saved.
  static Database Saved() {
    // Parses the stored text instead of reading Manager::database, so a change that was made in
    // memory but not saved shows up as a difference. ASSERT_TRUE cannot be used in a function that
    // returns a value, hence the EXPECT and the empty record as a fallback.
    std::vector<std::string> problems;
    std::optional<Database> d = Database::Parse(Store().GetString(GameParameter::paragon), problems);
    EXPECT_TRUE(d);
    return d ? *d : Database{};
  }
};

// Slot machine ------------------------------------------------------------------------------------

TEST_F(RewardTest, SlotPlainSpinsPayTenTimesADrawPerSymbolAndJackpotsTheirRanges) {
  using R = RewardSlotMachine;
  struct Case {
    R a, b, c;
    int min, max;
  };
  // The bounds are sums of each symbol's own range: Coin 1 to 5, Weapon 5 to 10, Gem 8 to 12,
  // Character 10 to 15, Wing 15 to 25. Two coins and a weapon therefore pay from 70 to 200.
  const Case cases[] = {
      {R::Coin, R::Coin, R::Weapon, 10 * (1 + 1 + 5), 10 * (5 + 5 + 10)},
      {R::Gem, R::Wing, R::Character, 10 * (8 + 15 + 10), 10 * (12 + 25 + 15)},
      {R::Wing, R::Wing, R::Gem, 10 * (15 + 15 + 8), 10 * (25 + 25 + 12)},
  };
  eng::Random random(3);
  for (const Case& c : cases) {
    SlotMachine::Reels reels{c.a, c.b, c.c, 0, 0, 0};
    // Each starts at the opposite bound, so equality below needs both ends to have been drawn and
    // nothing outside them. The top of the last case, 620, takes 25, 25 and 12 in a single spin,
    // and the fixed seed makes such rare draws repeatable.
    int low = c.max, high = c.min;
    for (int i = 0; i < 2000; ++i) {
      int paid = SlotMachine::DrawPlainPayout(random, reels);
      EXPECT_EQ(paid % 10, 0);
      low = std::min(low, paid);
      high = std::max(high, paid);
    }
    EXPECT_EQ(low, c.min);
    EXPECT_EQ(high, c.max);
  }
  for (int i = 0; i < 500; ++i) {
    // Only the bounds and the step are checked here: whole thousands of coins, whole tens of gems.
    int coins = SlotMachine::DrawJackpotCoins(random), gems = SlotMachine::DrawJackpotGems(random);
    EXPECT_TRUE(coins >= 5000 && coins <= 10000 && coins % 1000 == 0) << coins;
    EXPECT_TRUE(gems >= 50 && gems <= 150 && gems % 10 == 0) << gems;
  }
  // A free or coin spin never shows three wings on the same draws a video spin does.
  int wings = 0, videoWings = 0;
  // Two generators with one seed start from the same sequence, so a difference between the counts
  // comes from the video flag and not from luck.
  eng::Random a(9), b(9);
  for (int i = 0; i < 200000; ++i) {
    SlotMachine::Reels r = SlotMachine::DrawReels(a, false), v = SlotMachine::DrawReels(b, true);
    wings += r.Jackpot() && r.line1 == R::Wing;
    videoWings += v.Jackpot() && v.line1 == R::Wing;
  }
  // Plain spins do reach three wings. They just reach them less often than video spins do, and the
  // first check keeps the second from passing against a count of zero.
  EXPECT_GT(wings, 0);
  EXPECT_GT(videoWings, wings);
}

TEST_F(RewardTest, SlotFirstSpinIsACoinJackpotSavedWithTheSpinBeforeTheReelsStop) {
  Launch l;
  OpenMenu(l);
  ASSERT_TRUE(l.driver->Press("ButtonSlotMachine"));
  l.driver->Wait(0.5f);
  SlotMachine* slot = SlotMachine::Instance();
  ASSERT_TRUE(slot->freeSpin) << "never spun: the free spin waits";
  // Taken before the spin, because the win is already in the balance when the press returns.
  int coins = Manager::database->Coin();
  ASSERT_TRUE(l.driver->Press("ButtonSpinCoin"));
  // Calls the handler directly, so the guard inside it is tested, not just the disabled button.
  // The counter below would read 2 if this tap had started another spin.
  slot->ButtonCoin();  // a second tap in the same frame
  EXPECT_FALSE(l.driver->Press("ButtonSpinCoin")) << "locked while the reels run";
  EXPECT_EQ(Store().GetInt("CountSlotMachine"), 1) << "one spin";
  EXPECT_TRUE(slot->nohu);
  EXPECT_EQ(slot->line1, RewardSlotMachine::Coin);
  int won = slot->totalReward;
  EXPECT_TRUE(won >= 5000 && won <= 10000);
  EXPECT_EQ(Saved().Coin(), coins + won) << "already saved while the reels still run";

  // The wait after a free spin is 7200 seconds. One second in, 7199 are left, shown as 1:59:59. At
  // 7199 seconds one is left, shown as 0:0:1 without padding zeros.
  fakeNow += 1;
  l.driver->Wait(0.1f);
  EXPECT_EQ(Text(l, "txtTimeSpin"), "1:59:59");
  fakeNow += 7198;
  l.driver->Wait(0.1f);
  EXPECT_EQ(Text(l, "txtTimeSpin"), "0:0:1");
  // The clock set back an hour: no free spin, and the wait restarts from now.
  fakeNow -= 7199 + 3600;  // an hour before the spin
  l.driver->Wait(0.1f);
  EXPECT_FALSE(slot->freeSpin);
  EXPECT_EQ(Text(l, "txtTimeSpin"), "2:0:0");
  // Two hours after the restarted wait, yet only one hour after the real spin. The free spin comes
  // back only if the wait was really restarted from the set-back time.
  fakeNow += 7200;
  l.driver->Wait(0.1f);
  EXPECT_TRUE(slot->freeSpin);

  // Lets the reels stop and the reward appear. The balance is then compared with the same sum as
  // before, so a second payment at the reveal would be caught.
  l.driver->Wait(6);
  ASSERT_TRUE(l.driver->ExpectActive("rewardCoin"));
  EXPECT_EQ(Text(l, "txtRewardCoin"), std::to_string(won));
  EXPECT_EQ(Manager::database->Coin(), coins + won) << "revealing pays nothing more";
}

TEST_F(RewardTest, SlotCoinSpinTakesTheFeeWithItsRewardOrIsRefused) {
  Launch l;
  OpenMenu(l);
  Store().SetInt("FirstSlotMachine", 1);
  Store().SetString("DateTimeSpin", UIMenuManager::FormatLocalTime(fakeNow));  // no free spin now
  // Too little for a spin. The refusal must leave both the balance and the spin counter as they
  // were.
  Manager::database->Coin(1999);
  SlotMachine* slot = SlotMachine::Instance();
  slot->OpenSlotMachine();
  l.driver->Wait(0.5f);
  slot->ButtonCoin();
  EXPECT_EQ(Manager::database->Coin(), 1999);
  EXPECT_EQ(Store().GetInt("CountSlotMachine"), 0);
  EXPECT_TRUE(l.driver->ExpectActive("popupFreeCoin")) << "short of coins: the free coins are offered";
  l.driver->Wait(0.5f);
  ASSERT_TRUE(l.driver->Press("ButtonCloseFreeCoin")) << "over the machine, not under it";
  l.driver->Wait(0.5f);

  Manager::database->Coin(5000);
  // Both taps come before a frame has run. A second fee or a second reward would break the balance
  // checks below, and a second spin the counter.
  slot->ButtonCoin();
  slot->ButtonCoin();
  EXPECT_EQ(Store().GetInt("CountSlotMachine"), 1);
  // The spin is random, so the expected balance is built from its result. totalReward counts as
  // coins for a plain spin or a coin jackpot; another jackpot adds nothing to the coins. A plain
  // win of 120 leaves 5000 - kSpinPrice + 120.
  int expected = 5000 - SlotMachine::kSpinPrice +
                 (slot->nohu && slot->line1 == RewardSlotMachine::Coin ? slot->totalReward
                  : slot->nohu                                         ? 0
                                                                       : slot->totalReward);
  EXPECT_EQ(Saved().Coin(), expected);
  EXPECT_EQ(Manager::database->Coin(), expected);

  // A video spin costs nothing, and two taps before the video pays make one spin.
  l.driver->Wait(7);
  ASSERT_TRUE(l.driver->Press("ButtonClaimSlot"));
  l.driver->Wait(0.5f);
  // The total spent is compared instead of the balance, because the video spin may itself win
  // coins.
  int spent = Saved().SpendCoin();
  slot->ButtonAds();
  slot->ButtonAds();
  l.driver->Wait(3);
  // One coin spin and one video spin, although the video button was called twice.
  EXPECT_EQ(Store().GetInt("CountSlotMachine"), 2);
  EXPECT_EQ(Saved().SpendCoin(), spent);
}

TEST_F(RewardTest, SlotThirtySpinBonusIsClaimedOnce) {
  Launch l;
  OpenMenu(l);
  // One short of the bonus, so the single free spin below brings the count to 30.
  Store().SetInt("CountSlotMachine", 29);
  SlotMachine* slot = SlotMachine::Instance();
  slot->OpenSlotMachine();
  l.driver->Wait(0.5f);
  EXPECT_EQ(Text(l, "txtReward30"), "29/30  ");
  EXPECT_FALSE(l.driver->Press("ButtonReward30"));
  ASSERT_TRUE(l.driver->Press("ButtonSpinCoin"));  // the free spin
  l.driver->Wait(6.5f);
  EXPECT_EQ(Text(l, "txtReward30"), "30/30 领取");
  ASSERT_TRUE(l.driver->Press("ButtonClaimSlot"));
  l.driver->Wait(0.5f);
  ASSERT_TRUE(l.driver->Press("ButtonReward30"));
  // Goes past the button, which is locked after the claim, to show that a repeated call leaves the
  // claim in place.
  slot->GetReward30();
  EXPECT_TRUE(Saved().characters.Find("char_naruto")->isUnlock);
  EXPECT_EQ(Store().GetInt("Reward30SlotMachine"), 1);
  EXPECT_EQ(Text(l, "txtReward30"), "CLAIMED");
  EXPECT_FALSE(l.driver->Press("ButtonReward30"));
}

// Free chest ---------------------------------------------------------------------------------------

TEST_F(RewardTest, ChestWeightedDrawTakesTheFirstRunningSumReachingTheDraw) {
  eng::Random random(5);
  std::vector<int> counts(4, 0);
  // The running sums of {1, 0, 3, 0} are 1, 1, 4, 4. An entry of weight zero has the same sum as
  // the one before it, which is reached first, so indexes 1 and 3 cannot come up. Index 2 takes 3
  // of 4 parts, or 0.75.
  for (int i = 0; i < 40000; ++i) ++counts[static_cast<size_t>(UIFreeChestManager::DrawWeighted(random, {1, 0, 3, 0}))];
  EXPECT_EQ(counts[1], 0);
  EXPECT_EQ(counts[3], 0);
  EXPECT_NEAR(counts[2] / 40000.0, 0.75, 0.01);
  EXPECT_EQ(UIFreeChestManager::DrawWeighted(random, {0, 0}), 0) << "no weight at all: the first";
}

TEST_F(RewardTest, ChestDuplicateOffersOneReRollThatUnlocksWhatItShows) {
  Launch l;
  OpenMenu(l);
  Database& d = *Manager::database;
  // With nearly everything owned, an item from the chest is almost sure to be a duplicate, which
  // is the case this test needs.
  for (auto& w : d.weapons) w.isUnlock = true;
  for (auto& c : d.tempDictionary) c.value.isUnlock = true;
  d.weapons[7].isUnlock = false;  // the one weapon a re-roll can still find
  UIFreeChestManager* chest = UIFreeChestManager::Instance();
  ASSERT_TRUE(l.driver->Press("ButtonFreeChest"));
  l.driver->Wait(0.5f);
  d.Coin(200000);
  // Open for coins until an owned item comes up; every opening saves its fee with its reward.
  for (int i = 0; i < 60 && !chest->offersReOpen(); ++i) {
    // Both balances are read again on each pass, since the previous opening changed them.
    int before = d.Coin(), gems = d.Gem();
    ASSERT_TRUE(l.driver->Press("ButtonOpenChestByCoin"));
    chest->ButtonOpenChestByCoin();  // a double tap opens nothing more
    // Fee and reward must be in the same save. If the second tap had opened the chest again,
    // kOpenPrice would have been taken twice.
    EXPECT_EQ(Saved().Coin(), before - UIFreeChestManager::kOpenPrice + chest->coinReward);
    EXPECT_EQ(Saved().Gem(), gems + chest->gemReward);
    // Leaves before the claim is pressed, because a duplicate offers no claim button.
    if (chest->offersReOpen()) break;
    l.driver->Wait(0.4f);
    ASSERT_TRUE(l.driver->Press("ButtonClaimChest"));
    l.driver->Wait(0.5f);
  }
  ASSERT_TRUE(chest->offersReOpen());
  l.driver->Wait(0.4f);
  EXPECT_TRUE(l.driver->ExpectActive("ButtonReOpen"));
  // The button is reached through its parent because it is expected to be inactive, and Find on
  // the engine is used in this test to show that closed popups are gone.
  eng::GameObject* claimButton = l.engine->Find("contentChestReward")->FindChild("ButtonClaimChest");
  ASSERT_NE(claimButton, nullptr);
  EXPECT_FALSE(claimButton->activeSelf()) << "a duplicate has no claim";
  ASSERT_TRUE(l.driver->Press("ButtonReOpen"));
  l.driver->Wait(3);  // the video and its reward
  EXPECT_FALSE(chest->offersReOpen());
  EXPECT_TRUE(l.driver->ExpectActive("ButtonClaimChest"));
  int item = chest->lastItem();
  // Kept in a local because shown points into it. A pointer into the temporary returned by Saved()
  // would dangle after its statement.
  Database saved = Saved();
  // lastItem is an index whose meaning depends on isReOpenWeapon: a position in the weapons, or
  // one in listIdCharacter, which gives the id to look up.
  const CharacterDB* shown =
      chest->isReOpenWeapon
          ? &saved.weapons.at(static_cast<size_t>(item))
          : saved.characters.Find(Manager::Instance()->setting.listIdCharacter.at(static_cast<size_t>(item)));
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->isUnlock) << "what the re-roll shows is owned";
  // Called directly with no offer open, to show that the spent re-roll does not bring up another.
  chest->ButtonReOpen();
  l.driver->Wait(3);
  EXPECT_FALSE(chest->offersReOpen()) << "one re-roll per duplicate";

  // The back key closes the reward, then the chest.
  ASSERT_TRUE(l.driver->Key("escape"));
  l.driver->Wait(0.5f);
  EXPECT_FALSE(l.engine->Find("popupChestReward"));
  ASSERT_TRUE(l.driver->Key("escape"));
  l.driver->Wait(0.5f);
  EXPECT_FALSE(l.engine->Find("popupFreeChest"));
  EXPECT_EQ(BackkeyManager::Instance()->currentPopup, CurrentPopup::Menu);
}

// Seven-day login ----------------------------------------------------------------------------------

TEST_F(RewardTest, CalendarCountsClaimedDaysByDateAndIgnoresAClockSetBack) {
  // Marking and saving are separate steps, so each claim in this test does both.
  auto claim = [] {
    UILogin7Day::MarkClaimedToday();
    Store().Save();
  };
  const std::time_t day = 24 * 3600;
  EXPECT_FALSE(UILogin7Day::CheckClaimedLogin()) << "first time: day 1 open";
  EXPECT_EQ(UILogin7Day::GetCountDayLogin(), 1);
  fakeNow += 7 * day;
  EXPECT_FALSE(UILogin7Day::CheckClaimedLogin()) << "a week unclaimed: the same day is offered";
  EXPECT_EQ(UILogin7Day::GetCountDayLogin(), 1);
  claim();
  EXPECT_TRUE(UILogin7Day::CheckClaimedLogin()) << "claimed today";
  fakeNow += day;
  EXPECT_FALSE(UILogin7Day::CheckClaimedLogin()) << "the next day";
  EXPECT_EQ(UILogin7Day::GetCountDayLogin(), 2);
  claim();
  // The clock set back three days, then forward again day by day: each real day counts once.
  fakeNow -= 3 * day;
  EXPECT_TRUE(UILogin7Day::CheckClaimedLogin());
  EXPECT_EQ(UILogin7Day::GetCountDayLogin(), 2);
  fakeNow += 3600;
  EXPECT_TRUE(UILogin7Day::CheckClaimedLogin()) << "still the set-back day";
  // One day past the set-back date but still before the date of the last claim. Day 3 must open
  // here, so the set-back date has become the one to compare with.
  fakeNow += day;
  EXPECT_FALSE(UILogin7Day::CheckClaimedLogin()) << "not locked until the old date comes round";
  EXPECT_EQ(UILogin7Day::GetCountDayLogin(), 3);
  claim();
  // A month later on the same day of the month is a new day, not "already claimed".
  fakeNow += 30 * day;
  EXPECT_FALSE(UILogin7Day::CheckClaimedLogin());
  EXPECT_EQ(UILogin7Day::GetCountDayLogin(), 4);
  // After day 14 the count goes back to 8, not on to 15 and not back to 1.
  Store().SetInt("count_login", 14);
  claim();
  fakeNow += day;
  EXPECT_FALSE(UILogin7Day::CheckClaimedLogin());
  EXPECT_EQ(UILogin7Day::GetCountDayLogin(), 8);
}

TEST_F(RewardTest, CalendarPaysEachDayOnceWithTheVideoMultiplier) {
  struct Case {
    int day;
    bool video;
    int coins, gems;
    const char* character;
  };
  // Day 1 pays 2000 plain and 6000 with the video, so the multiplier is three, whatever the X2 in
  // the button's name suggests. Days 3 and 7 give a character and no currency.
  const Case cases[] = {
      {1, false, 2000, 0, nullptr}, {1, true, 6000, 0, nullptr},    {4, true, 0, 100, nullptr},
      {6, false, 0, 100, nullptr},  {3, false, 0, 0, "char_venom"}, {7, false, 0, 0, "char_ironman"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    // A fresh store for each case, set before Launch so that the game starts from it. Otherwise
    // the coins and characters of one case would carry over into the next.
    eng::KeyValueStore::SetMain(eng::KeyValueStore::InMemory());
    Launch l;
    OpenMenu(l);
    Store().SetInt("count_login", c.day);
    Store().SetInt("login_7_claimed", 0);
    int coins = Manager::database->Coin(), gems = Manager::database->Gem();
    ASSERT_TRUE(l.driver->Press("button7Day"));
    l.driver->Wait(0.5f);
    UILogin7Day* login = UILogin7Day::Instance();
    ASSERT_TRUE(login->isReady);
    if (c.video) {
      ASSERT_TRUE(l.driver->Press("btnActiveClaimX2"));
      l.driver->Wait(3);
    } else {
      ASSERT_TRUE(l.driver->Press("ButtonCloseLogin"));  // closing takes the plain reward
      // The reward was already taken by the close button. Neither of these two direct calls may
      // pay it again.
      login->CloseLogin();
      login->ButtonClaim(1);
      l.driver->Wait(1);
    }
    Database saved = Saved();
    EXPECT_EQ(saved.Coin(), coins + c.coins);
    EXPECT_EQ(saved.Gem(), gems + c.gems);
    if (c.character) {
      EXPECT_TRUE(saved.characters.Find(c.character)->isUnlock);
    }
    EXPECT_EQ(Store().GetInt("login_7_claimed"), 1);
    EXPECT_TRUE(UILogin7Day::CheckClaimedLogin());
    if (c.character) {
      EXPECT_TRUE(l.driver->ExpectActive("popupLoginGift"));
    }
  }
}

// Odds --------------------------------------------------------------------------------------------

TEST_F(RewardTest, OddsCommandStaysNearTheStatedOddsAndRefusesBadArguments) {
  // Seed and number of draws are fixed, so the measured difference is the same on each run and the
  // limit cannot fail by chance.
  for (const char* what : {"slot", "chest"}) {
    std::ostringstream out, err;
    ASSERT_EQ(RunOddsCommand({what, "--draws", "200000", "--seed", "4"}, out, err), 0) << err.str();
    std::string text = out.str();
    size_t at = text.find("largest difference: ");
    ASSERT_NE(at, std::string::npos) << text;
    // The label searched for is 20 characters long, so the number starts at at + 20. stod stops at
    // the first character that is not part of it.
    EXPECT_LT(std::stod(text.substr(at + 20)), 0.4) << text;
  }
  // In order: no arguments, an unknown game, an option without its value, zero draws, a negative
  // seed, and an option that chest does not take. Each must return 2 and explain itself on the
  // error stream.
  for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{{},
                                                                            {"dice"},
                                                                            {"slot", "--draws"},
                                                                            {"slot", "--draws", "0"},
                                                                            {"chest", "--seed", "-1"},
                                                                            {"chest", "--video"}}) {
    std::ostringstream out, err;
    EXPECT_EQ(RunOddsCommand(bad, out, err), 2);
    EXPECT_FALSE(err.str().empty());
  }
  // No game is launched in this test, so a saved record would be the command's doing.
  EXPECT_FALSE(Store().HasKey(GameParameter::paragon)) << "drawing odds saves nothing";
}

}  // namespace
