#include "../services/FakeAdService.h"
#include "SessionFixture.h"
#include "services/AdsManager.h"
#include "session/IDuelController.h"
#include "session/IGamePlayScreen.h"

namespace {

// Kept outside the screen because each load of "GamePlay" builds a new one, and the calls must
// outlast it.
std::vector<std::string> calls;

// A bool argument arrives as 1 or 0, so a won round reads "ShowTextWinLose 1".
std::string Call(const char* name, long long arg) {
  return std::string(name) + " " + std::to_string(arg);
}

// Stands in for the in-match screen; one is built with every load of "GamePlay".
struct Screen : eng::Component, IGamePlayScreen {
  void ShowCountDownSurvival(int score) override { calls.push_back(Call("ShowCountDownSurvival", score)); }
  void CaculateTotalCoinReward(bool win) override { calls.push_back(Call("CaculateTotalCoinReward", win)); }
  void ShowTextWinLose(bool win) override { calls.push_back(Call("ShowTextWinLose", win)); }
  void ProcessCameraEndGame(bool win) override { calls.push_back(Call("ProcessCameraEndGame", win)); }
  void ShowEndGameStoryMode(bool win) override { calls.push_back(Call("ShowEndGameStoryMode", win)); }
  void ShowEndGameMultiplayerMode(bool win) override { calls.push_back(Call("ShowEndGameMultiplayerMode", win)); }
};

// Just the end-of-match test creates one, so no SetWeapon line can appear in the other tests.
struct Duel : eng::Component, IDuelController {
  void SetWeaponB(int weaponNumber) override { calls.push_back(Call("SetWeaponB", weaponNumber)); }
  void SetWeaponR(int weaponNumber) override { calls.push_back(Call("SetWeaponR", weaponNumber)); }
};

class RoundFlow : public SessionFixture {
 protected:
  // With isFirstTut true, matches run their normal course instead of going to the menu after one
  // round. The load here builds the first screen, and the counter then returns to zero so that
  // tests count their own loads.
  RoundFlow() {
    calls.clear();
    engine.RegisterScene("GamePlay", [this] {
      ++gamePlayLoads;
      engine.CreateObject("UIGamePlayManager")->AddComponent<Screen>();
    });
    StartManager();
    Manager::database->isFirstTut = true;
    engine.LoadScene("GamePlay");
    gamePlayLoads = 0;
  }

  // A round that reached Playing and ended with this result.
  void Round(bool isPlayerWin) {
    // Set before each report, because a report that arrives in EndGame is ignored.
    manager->gameState = GameState::Playing;
    manager->EndStoryMode(isPlayerWin);
  }

  void Wait(double seconds) { engine.RunSeconds(seconds); }

  int gamePlayLoads = 0;
};

// A match ends at two won rounds for either side, and each round before that reloads the scene:
// won, lost, lost gives 1-2 with two reloads. Story mode differs at 1-1: a loss there is not
// counted but opens the revival offer, so the score stays 1-1. The -1 passed along equals 1 - 2,
// the score with that loss included.
TEST_F(RoundFlow, RoundsOfAMatchLeadToTheNextRoundOrTheEnd) {
  struct Case {
    const char* name;
    GameMode mode;
    std::vector<bool> rounds;
    int playerBo, enemyBo, reloads;
    std::vector<std::string> lastCalls;  // the screen calls after the last round, end sequence included
  };
  const std::vector<Case> cases = {
      {"quick play won 2-0",
       GameMode::QuickPlay,
       {true, true},
       2,
       0,
       1,
       {"CaculateTotalCoinReward 1", "ShowTextWinLose 1", "ProcessCameraEndGame 1", "ShowEndGameStoryMode 1"}},
      {"quick play 1-1 then lost",
       GameMode::QuickPlay,
       {true, false, false},
       1,
       2,
       2,
       {"CaculateTotalCoinReward 0", "ShowTextWinLose 0", "ProcessCameraEndGame 0", "ShowEndGameStoryMode 0"}},
      {"two players 1-1 then won",
       GameMode::TwoPlayer,
       {false, true, true},
       2,
       1,
       2,
       {"CaculateTotalCoinReward 1", "ShowTextWinLose 1", "ProcessCameraEndGame 1", "ShowEndGameMultiplayerMode 1"}},
      {"story lost while 0-0 goes on",
       GameMode::Story,
       {false},
       0,
       1,
       1,
       {"CaculateTotalCoinReward 0", "ShowTextWinLose 0"}},
      {"story 1-1 then lost offers the revival",
       GameMode::Story,
       {true, false, false},
       1,
       1,
       2,
       {"ShowCountDownSurvival -1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    manager->gameMode = c.mode;
    manager->ResetStory();
    // The previous case may have left a finished match behind, so each one begins on a new screen
    // with the load counter at zero.
    engine.LoadScene("GamePlay");
    gamePlayLoads = 0;
    for (bool r : c.rounds) {
      calls.clear();
      Round(r);
      Wait(4);
    }
    EXPECT_EQ(manager->playerBo, c.playerBo);
    EXPECT_EQ(manager->enemyBo, c.enemyBo);
    EXPECT_EQ(manager->curBo, c.playerBo + c.enemyBo);
    EXPECT_EQ(manager->GetScoreStory(), c.playerBo - c.enemyBo);
    EXPECT_EQ(gamePlayLoads, c.reloads);
    EXPECT_EQ(calls, c.lastCalls);
  }
}

// Rounds follow each other without waiting, since Round sets the state itself. The offered loss
// leaves enemyBo at 1; once isRevivalStoryOnce is set, the next loss counts and makes it 2.
TEST_F(RoundFlow, StoryRevivalIsOfferedOncePerMatch) {
  manager->gameMode = GameMode::Story;
  manager->ResetStory();
  Round(true);
  Round(false);
  calls.clear();
  Round(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"ShowCountDownSurvival -1"}));
  EXPECT_EQ(manager->enemyBo, 1);

  // The screen revived the player; the replayed round is lost again.
  manager->isRevivalStoryOnce = true;
  calls.clear();
  Round(false);
  EXPECT_EQ(manager->enemyBo, 2);
  EXPECT_EQ(manager->dataStory.progressReward, 0) << "a lost match earns no star";
  EXPECT_EQ(calls, (std::vector<std::string>{"CaculateTotalCoinReward 0", "ShowTextWinLose 0"}));

  // The refusal path: the screen reports the lost round itself.
  manager->ResetStory();
  EXPECT_FALSE(manager->isRevivalStoryOnce);
  Round(true);
  Round(false);
  Round(false);
  // The third round was held back by the offer, so this report takes enemyBo from 1 to 2; had that
  // round counted as well, it would be 3.
  manager->ActionWhenEndRound(false);
  EXPECT_EQ(manager->enemyBo, 2);
}

// The two later reports contradict each other on purpose: counting either of them would raise
// curBo to 2.
TEST_F(RoundFlow, OnlyTheFirstReportOfARoundCounts) {
  manager->gameMode = GameMode::QuickPlay;
  Round(true);
  manager->EndStoryMode(false);
  manager->EndStoryMode(true);
  EXPECT_EQ(manager->curBo, 1);
  EXPECT_EQ(manager->playerBo, 1);
  EXPECT_EQ(manager->gameState, GameState::EndGame);
}

// Four seconds would be enough for the next load in the other modes, so the zero loads and empty
// call list show that nothing was scheduled.
TEST_F(RoundFlow, SurvivalStopsAfterEndingTheRound) {
  manager->gameMode = GameMode::Survival;
  Round(false);
  Wait(4);
  EXPECT_EQ(manager->gameState, GameState::EndGame);
  EXPECT_EQ(manager->curBo, 0);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(gamePlayLoads, 0);
}

// Won and lost rounds take the same path. The scene is loaded again on each pass because the first
// one ends in "Menu1".
TEST_F(RoundFlow, TutorialMatchReturnsToTheMenuAfterOneRound) {
  for (bool win : {true, false}) {
    engine.LoadScene("GamePlay");
    manager->ResetStory();
    Manager::database->isFirstTut = false;
    manager->gameMode = GameMode::QuickPlay;
    manager->isTryWeapon = true;
    Round(win);
    // The two waits bracket the change of scene between 2.4 and 2.6 seconds, and the trial flag
    // must hold until then.
    Wait(2.4);
    EXPECT_EQ(engine.activeSceneName(), "GamePlay");
    EXPECT_TRUE(manager->isTryWeapon);
    Wait(0.2);
    EXPECT_EQ(engine.activeSceneName(), "Menu1");
    EXPECT_FALSE(manager->isTryWeapon);
    EXPECT_EQ(manager->curBo, 1);
  }
}

// The scene changes one second into the delay, and three more seconds carry the test past the
// moment when the next round would have loaded.
TEST_F(RoundFlow, DelayedLoadThatFindsAnotherSceneDoesNothing) {
  manager->gameMode = GameMode::QuickPlay;
  Round(true);
  Wait(1);
  engine.LoadScene("Other");
  Wait(3);
  EXPECT_EQ(engine.activeSceneName(), "Other");
  EXPECT_EQ(gamePlayLoads, 0);
}

TEST_F(RoundFlow, EndOfMatchEndsTrialsCountsMatchesAndRaisesTheNoAdsCounter) {
  Duel* duel = engine.CreateObject("GameManager")->AddComponent<Duel>();
  // The first round leads to a reload of "GamePlay"; without this the controller would go with the
  // old scene and miss the end of the match.
  duel->gameObject().DontDestroyOnLoad();
  Manager::database->idWeaponGameplay = 3;
  Manager::database->countPlayNoAds = 2;
  manager->gameMode = GameMode::QuickPlay;
  manager->isTryWeapon = manager->isTryCharacer = true;
  Round(true);
  Wait(3);
  calls.clear();
  Round(true);
  EXPECT_FALSE(manager->isTryWeapon);
  EXPECT_FALSE(manager->isTryCharacer);
  // The trial weapon is given back before the screen is told anything, and the 3 is the
  // idWeaponGameplay set above.
  EXPECT_EQ(calls.front(), "SetWeaponB 3");
  // The value 2 rises to 4 here while 9 stays 9 in the later match, so the end of a match sets a
  // lower limit and does not add.
  EXPECT_EQ(Manager::database->countPlayNoAds, 4);

  // The match count must change between 3.4 and 3.6 seconds after the last round; the default of 1
  // is what a missing key reads as.
  Wait(3.4);
  EXPECT_EQ(store().GetInt("Count_Bo", 1), 1);
  Wait(0.2);
  EXPECT_EQ(store().GetInt("Count_Bo", 1), 2);

  // A later match: the counter is not lowered, and an end whose scene is gone shows nothing.
  Manager::database->countPlayNoAds = 9;
  manager->ResetStory();
  Round(true);
  Wait(3);
  calls.clear();
  Round(true);
  engine.LoadScene("Menu1");
  Wait(4);
  EXPECT_EQ(Manager::database->countPlayNoAds, 9);
  // No trial ran, so no weapon is given back; the end sequence found the menu and showed nothing.
  EXPECT_EQ(calls, (std::vector<std::string>{"CaculateTotalCoinReward 1", "ShowTextWinLose 1"}));
}

}  // namespace

namespace {

// Between two rounds the next load waits for the "fa_end_round" interstitial; the tutorial's one
// round goes to the menu without one.
TEST_F(RoundFlow, TheNextRoundWaitsForTheBetweenRoundInterstitialExceptInTheTutorial) {
  auto* service = engine.AddSystem<FakeAdService>();
  auto* ads = engine.CreateObject("AdsManager")->AddComponent<AdsManager>();
  Wait(1.1);  // loaded
  ASSERT_TRUE(service->interstitialReady);

  manager->gameMode = GameMode::QuickPlay;
  manager->ResetStory();
  Round(true);
  Wait(2.1);
  EXPECT_EQ(service->shownInterstitials, std::vector<std::string>{"fa_end_round"});
  Wait(3);
  EXPECT_EQ(gamePlayLoads, 0);  // the ad is still open
  // The test closes the ad by hand. Until this event the three seconds of waiting above must not
  // load anything.
  service->events.onInterstitialClosed();
  Wait(0.4);
  EXPECT_EQ(gamePlayLoads, 1);

  // The tutorial: no interstitial, the menu.
  ads->doneAdsInterval = true;
  // An ad is ready and the interval is over, so the unchanged count of one shown ad can be put
  // down to the tutorial.
  service->interstitialReady = true;
  Manager::database->isFirstTut = false;
  manager->ResetStory();
  Round(false);
  Wait(3);
  EXPECT_EQ(service->shownInterstitials.size(), 1u);
  EXPECT_EQ(engine.activeSceneName(), "Menu1");
}

}  // namespace
