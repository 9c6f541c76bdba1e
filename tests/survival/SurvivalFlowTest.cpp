// A survival run played by its script, as the window plays it, checked in the records.
#include "../screens/ScreensFixture.h"
#include "collection/UILogin7Day.h"

namespace {

TEST_F(ScreensTest, ASurvivalRunGoesDownIsRevivedAndPaysItsScoreInCoins) {
  { ASSERT_TRUE(Launch().Script("first_launch.txt")); }
  Launch::SaveWeaponGameplay(0);
  // Today's login reward is taken already, so the calendar stays shut and the run's waits hold.
  UILogin7Day::MarkClaimedToday();
  eng::KeyValueStore::Main().SetInt("count_login", 1);
  Launch later;
  // The idle fighter fells the waves with a held blade: the sword is the one weapon owned, so the
  // round's draw cannot hand it a gun that fires only while the stick is held.
  for (size_t i = 1; i < Manager::database->weapons.size(); ++i) Manager::database->weapons[i].isUnlock = false;
  int before = Manager::database->Coin();
  ASSERT_TRUE(later.Script("survival.txt"));
  Manager* session = Manager::Instance();
  EXPECT_EQ(session->gameMode, GameMode::Survival);
  int score = session->scoreSurvival;
  EXPECT_GE(score, 14) << "the first three waves (3, 5 and 6 enemies) fell";
  EXPECT_EQ(Manager::database->Coin(), before + 10 * score);
  EXPECT_FLOAT_EQ(eng::KeyValueStore::Main().GetFloat("HighScore", -1), static_cast<float>(score));
}

}  // namespace
