// A survival run played by its script, as the window plays it, checked in the records.
#include "../screens/ScreensFixture.h"

namespace {

// The later start first takes day 1 of the seven-day calendar.
constexpr int kLoginDay1 = 2000;

TEST_F(ScreensTest, ASurvivalRunGoesDownIsRevivedAndPaysItsScoreInCoins) {
  { ASSERT_TRUE(Launch().Script("first_launch.txt")); }
  Launch later;
  int before = Manager::database->Coin();
  ASSERT_TRUE(later.Script("survival.txt"));
  Manager* session = Manager::Instance();
  EXPECT_EQ(session->gameMode, GameMode::Survival);
  int score = session->scoreSurvival;
  EXPECT_GT(score, 0) << "the first two waves were won";
  EXPECT_EQ(Manager::database->Coin(), before + kLoginDay1 + 10 * score);
  EXPECT_FLOAT_EQ(eng::KeyValueStore::Main().GetFloat("HighScore", -1), static_cast<float>(score));
}

}  // namespace
