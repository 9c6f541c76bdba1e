// The flows of content/scripts/, played headless as the window plays them, checked in the records.
#include "ScreensFixture.h"
#include "duel/match/GameManager.h"
#include "duel/match/weaponChoose.h"
#include "duel/net/NetDuel.h"
#include "screens/common/BackkeyManager.h"
#include "screens/gameplay/UIGamePlayManager.h"
#include "session/CharacterDB.h"

namespace {

// The later starts of these flows first take day 1 of the seven-day calendar.
constexpr int kLoginDay1 = 2000;

// The records are read while the launch is still alive, because its destructor resets
// Manager::database. The same pass is replayed by most later flows as their preparation.
TEST_F(ScreensTest, FirstLaunchPlaysTheTutorialAndGivesTheGiftFighter) {
  Launch first;
  ASSERT_TRUE(first.Script("first_launch.txt"));
  ASSERT_TRUE(Manager::database);
  EXPECT_TRUE(Manager::database->isFirstTut) << "the tutorial is recorded as done";
  const CharacterDB* gift = Manager::database->characters.Find("char_spiderman");
  ASSERT_NE(gift, nullptr);
  EXPECT_TRUE(gift->isUnlock);
  EXPECT_EQ(Manager::database->idCharacter, "char_spiderman");
  EXPECT_EQ(eng::KeyValueStore::Main().GetInt("First_Open", 0), 1);
}

// Checks both payments through the coin balance, so a double paid twice, or a match paid twice,
// shows up as a wrong total.
TEST_F(ScreensTest, QuickPlayPaysTheMatchAndItsDoubleOnce) {
  { ASSERT_TRUE(Launch().Script("first_launch.txt")); }
  // The launch above was a temporary, so its engine is already shut down here. What carries over
  // is the in-memory store, in which this launch finds the tutorial done.
  Launch later;
  // Taken before the script runs, because the calendar's coins are paid during it and the sum
  // below counts them.
  int before = Manager::database->Coin();
  ASSERT_TRUE(later.Script("quick_play.txt"));
  int reward = Manager::Instance()->totalCurCoinReward;
  EXPECT_GT(reward, 0);
  // With a reward of 120 the balance must rise by 2000 + 120 + 240 = 2360, which is 2000 + 3 *
  // 120.
  EXPECT_EQ(Manager::database->Coin(), before + kLoginDay1 + 3 * reward)
      << "day 1 of the calendar, the match's coins, then twice them for the video";
}

}  // namespace

namespace {

// The payment is a flat 200, whatever the score was. The script goes on into a rematch, so the
// total also shows that starting one pays nothing more.
TEST_F(ScreensTest, TwoPlayersPayTwoHundredAndTheRematchStartsAfresh) {
  { ASSERT_TRUE(Launch().Script("first_launch.txt")); }
  Launch later;
  int before = Manager::database->Coin();
  ASSERT_TRUE(later.Script("two_players.txt"));
  Manager* session = Manager::Instance();
  EXPECT_EQ(session->gameMode, GameMode::TwoPlayer);
  EXPECT_EQ(session->playerBo + session->enemyBo, 0) << "the rematch starts from 0 - 0";
  EXPECT_EQ(Manager::database->Coin(), before + kLoginDay1 + 200);
}

}  // namespace

namespace {

// The script ends after the match has been resumed, so the mute must outlast the pause, while the
// panel, the time scale and the back key's target must all be back to those of play.
TEST_F(ScreensTest, PauseMutesTheMusicAndTheBackKeyPausesAndResumes) {
  { ASSERT_TRUE(Launch().Script("first_launch.txt")); }
  Launch later;
  ASSERT_TRUE(later.Script("pause.txt"));
  EXPECT_EQ(eng::KeyValueStore::Main().GetInt("MusicMute", 0), 1);
  auto* screen = later.engine->FindObjectOfType<UIGamePlayManager>();
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->pauseShown());
  EXPECT_EQ(later.engine->time.timeScale, 1);
  EXPECT_EQ(BackkeyManager::Instance()->currentPopup, CurrentPopup::Ingame);
}

// The story's deciding round lost: the revival offer; its video replays the round, refusing ends the
// match on the panel. (Its script comes with the story map, which is how a player reaches a story match.)
class Revival : public ScreensTest {
 protected:
  // Brings a story match to its second lost round and leaves the revival offer open. It returns
  // void because the ASSERT macros inside it return without a value.
  void LoseTwice(Launch& l) {
    Manager::database->isFirstTut = true;
    // A stored count of 2 means the free weapon offer has used up its showings. Otherwise it would
    // open here and stop the time scale, and the round would not run.
    eng::KeyValueStore::Main().SetInt("CountShowPopupFreeVipWeapon", 2);
    Manager* s = Manager::Instance();
    s->gameMode = GameMode::Story;
    s->ResetStory();
    l.engine->CreateObject("GameManager")->AddComponent<GameManager>()->OnSinglePlayClick();
    // Frames run at 50 a second, so this gives the scene switch 0.9 seconds.
    l.engine->RunFrames(45);
    ASSERT_EQ(l.engine->activeSceneName(), "GamePlay");
    l.engine->RunFrames(160);
    s->EndStoryMode(false);
    // The first loss is added to the enemy's score during this wait, and the next round begins.
    l.driver->Wait(5);
    ASSERT_EQ(s->enemyBo, 1);
    l.engine->RunFrames(160);
    s->EndStoryMode(false);
    // Two frames are enough: the offer comes at once, before the second loss is counted.
    l.engine->RunFrames(2);
    screen = l.engine->FindObjectOfType<UIGamePlayManager>();
    ASSERT_TRUE(screen->revivalShown());
    EXPECT_EQ(BackkeyManager::Instance()->currentPopup, CurrentPopup::SurvivalRevival);
  }
  // Set by LoseTwice and owned by that launch's engine, so it must not be used after the launch
  // ends.
  UIGamePlayManager* screen = nullptr;
};

TEST_F(Revival, VideoReplaysTheRound) {
  Launch l;
  LoseTwice(l);
  l.driver->Wait(3.1f);
  l.driver->Screenshot("revival.png");
  ASSERT_TRUE(l.driver->Press("buttonWatchAdsSurvival"));
  // Covers the house video, which the fixture cuts to one second plus one second to close, and the
  // reward that follows it.
  l.driver->Wait(3);
  Manager* s = Manager::Instance();
  EXPECT_TRUE(s->isRevivalStoryOnce);
  EXPECT_EQ(s->enemyBo, 1) << "the lost round did not count";
  EXPECT_EQ(s->gameState, GameState::CountDown) << "the round is played again";
  EXPECT_FALSE(l.engine->FindObjectOfType<UIGamePlayManager>()->revivalShown());
}

// The second loss reaches the score only through the refusal: enemyBo is 1 while the offer is open
// and 2 once it is turned down.
TEST_F(Revival, RefusingEndsTheMatchOnThePanel) {
  Launch l;
  LoseTwice(l);
  EXPECT_FALSE(l.driver->Press("textNoThankRevival")) << "the refusal shows after three seconds";
  l.driver->Wait(3.1f);
  ASSERT_TRUE(l.driver->Press("textNoThankRevival"));
  l.driver->Wait(4);
  EXPECT_EQ(Manager::Instance()->enemyBo, 2);
  EXPECT_TRUE(screen->endPanelShown());
}

}  // namespace

namespace {

// The picks live in GameManager, which must survive the change from the selection scene to the
// match. The mode and the map are checked in the session's Manager too, as the two keep separate
// copies.
TEST_F(ScreensTest, CustomDuelCarriesTheSelectionIntoTheMatch) {
  { ASSERT_TRUE(Launch().Script("first_launch.txt")); }
  Launch later;
  ASSERT_TRUE(later.Script("custom_duel.txt"));
  GameManager* gm = GameManager::instance.get();
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(Manager::Instance()->gameMode, GameMode::TwoPlayer);
  EXPECT_FALSE(gm->OnePlayer);
  EXPECT_EQ(gm->weaponB, 2);
  EXPECT_EQ(gm->weaponR, 1);
  EXPECT_EQ(gm->map, 18);
  EXPECT_EQ(Manager::Instance()->idMap, 18) << "the round is played on the chosen map";
  EXPECT_FALSE(gm->Outline2);
}

}  // namespace

namespace {

TEST_F(ScreensTest, FourWonMatchesBringTheRatingGiftThenTheStars) {
  { ASSERT_TRUE(Launch().Script("first_launch.txt")); }
  // The record is rewritten between launches, since a running launch works on its own Database in
  // memory and would not see the change. Number 0 gives player 1 a random owned weapon.
  Launch::SaveWeaponGameplay(0);
  Launch later;
  // The limit becomes 200000 frames, about 4000 seconds of play, where the default of 30000 frames
  // would stop the script after 600.
  ASSERT_TRUE(later.Script("rating.txt", 50 * 4000));  // four whole matches
  eng::KeyValueStore& store = eng::KeyValueStore::Main();
  EXPECT_EQ(store.GetInt("FirstRate", 0), 1);
  EXPECT_EQ(store.GetInt("StarRate", 0), 5);
  EXPECT_TRUE(Manager::database->weapons.at(14).isUnlock) << "weapon number 15 is the gift";
}

}  // namespace

namespace {

TEST_F(ScreensTest, CollectionSellsAWeaponForCoinsAndTheMatchIsFoughtWithIt) {
  { ASSERT_TRUE(Launch().Script("first_launch.txt")); }
  Launch later;
  int before = Manager::database->Coin();
  ASSERT_TRUE(later.Script("collection.txt"));
  const Database& d = *Manager::database;
  // kYoyo is a position in the list, counted from 0, while matches use weapon numbers counted from
  // 1 with 0 for random. Position 5 is therefore weapon 6, and the checks below add 1 wherever a
  // number is stored.
  constexpr int kYoyo = 5, kPrice = 2250;
  EXPECT_TRUE(d.weapons.at(kYoyo).isUnlock);
  // Starting from 1000 coins, 1000 + 2000 - 2250 leaves 750.
  EXPECT_EQ(d.Coin(), before + kLoginDay1 - kPrice) << "paid once";
  EXPECT_EQ(d.idWeapon, kYoyo);
  EXPECT_EQ(d.idWeaponGameplay, kYoyo + 1);
  GameManager* gm = GameManager::instance.get();
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->weaponB, kYoyo + 1);
  // The last link of the chain: the choice goes from the saved record to the duel controller and
  // from there to the fighter's hand.
  auto* choose = later.engine->FindObjectOfType<weaponChoose>();
  ASSERT_NE(choose, nullptr);
  EXPECT_EQ(choose->equippedNumber1, kYoyo + 1) << "player 1 holds the weapon bought";
}

}  // namespace

namespace {

// The revival offer as a player meets it: down in a survival round, revived by the video, the round
// goes on; down again and refusing, the end panel pays the run.
TEST_F(ScreensTest, ARevivalByVideoResumesTheRoundAndARefusalEndsOnThePanel) {
  { ASSERT_TRUE(Launch().Script("first_launch.txt")); }
  Launch later;
  int before = Manager::database->Coin();
  ASSERT_TRUE(later.Script("revival.txt"));
  Manager* session = Manager::Instance();
  EXPECT_EQ(session->gameMode, GameMode::Survival);
  // A run pays ten coins a point, once, although the player went down twice: a score of 12 adds
  // 120 to the calendar's 2000.
  EXPECT_EQ(Manager::database->Coin(), before + kLoginDay1 + 10 * session->scoreSurvival);
}

}  // namespace

namespace {

TEST_F(ScreensTest, TheNetworkDuelPopupTakesATypedAddressAndEndsTheMenusRun) {
  { ASSERT_TRUE(Launch().Script("first_launch.txt")); }
  Launch later;
  // The last key ends the run, as the menu's choice does, before the script counts as finished.
  later.Script("net_duel.txt");
  EXPECT_TRUE(later.driver->failures().empty());
  // Takes the request and clears it in one step. It belongs to the process and ForgetProcessState
  // does not reset it, so a request left here would still be set for a later test.
  std::optional<NetDuelOptions> asked = std::exchange(RequestedNetDuel(), std::nullopt);
  ASSERT_TRUE(asked);
  EXPECT_FALSE(asked->host);
  EXPECT_EQ(asked->address, "127.0.0.1");
  EXPECT_EQ(asked->port, 4800);
  EXPECT_TRUE(later.engine->quitRequested()) << "the app plays the duel once the menu's run is over";
}

}  // namespace
