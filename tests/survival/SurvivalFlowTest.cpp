// A survival run played by its script, as the window plays it, checked in the records.
#include "../screens/ScreensFixture.h"
#include "duel/match/GameManager.h"
#include "survival/MapSurvivalManager.h"

namespace {

// The later start first takes day 1 of the seven-day calendar.
constexpr int kLoginDay1 = 2000;

TEST_F(ScreensTest, ASurvivalRunGoesDownIsRevivedAndPaysItsScoreInCoins) {
  { ASSERT_TRUE(Launch().Script("first_launch.txt")); }
  Launch::SaveWeaponGameplay(0);
  Launch later;
  // The idle fighter fells the waves with a held blade: the sword is the one weapon owned, so the
  // round's draw cannot hand it a gun that fires only while the stick is held.
  for (size_t i = 1; i < Manager::database->weapons.size(); ++i) Manager::database->weapons[i].isUnlock = false;
  int before = Manager::database->Coin();
  ASSERT_TRUE(later.Script("survival.txt"));
  Manager* session = Manager::Instance();
  EXPECT_EQ(session->gameMode, GameMode::Survival);
  int score = session->scoreSurvival;
  EXPECT_GT(score, 0) << "the first two waves were won";
  EXPECT_EQ(Manager::database->Coin(), before + kLoginDay1 + 10 * score);
  EXPECT_FLOAT_EQ(eng::KeyValueStore::Main().GetFloat("HighScore", -1), static_cast<float>(score));
}

TEST_F(ScreensTest, TheMenuStartsSurvivalForTwoWithBothFightersOnOneSide) {
  { ASSERT_TRUE(Launch().Script("first_launch.txt")); }
  Launch later;
  ASSERT_TRUE(later.Script("survival_two_players.txt"));
  GameManager* gm = GameManager::instance.get();
  ASSERT_NE(gm, nullptr);
  EXPECT_TRUE(gm->TwoPlayerSurvival);
  EXPECT_FALSE(gm->OnePlayer) << "player 2 is a human";
  MapSurvivalManager* survival = MapSurvivalManager::Instance();
  ASSERT_NE(survival, nullptr);
  EXPECT_TRUE(survival->hpPlayer2) << "player 2's bar is in play";
  eng::GameObject* arm2 = later.engine->Find("bras (3)");
  ASSERT_NE(arm2, nullptr);
  EXPECT_EQ(arm2->layer(), 8) << "on player 1's side";
  // Back home, a duel afterwards is no longer a run for two.
  gm->OnSinglePlayClick();
  EXPECT_FALSE(gm->TwoPlayerSurvival);
}

}  // namespace
