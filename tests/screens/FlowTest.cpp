// The flows of content/scripts/, played headless as the window plays them, checked in the records.
#include "ScreensFixture.h"
#include "session/CharacterDB.h"

namespace {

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

TEST_F(ScreensTest, QuickPlayPaysTheMatchAndItsDoubleOnce) {
  { ASSERT_TRUE(Launch().Script("first_launch.txt")); }
  Launch later;
  int before = Manager::database->Coin();
  ASSERT_TRUE(later.Script("quick_play.txt"));
  int reward = Manager::Instance()->totalCurCoinReward;
  EXPECT_GT(reward, 0);
  EXPECT_EQ(Manager::database->Coin(), before + 3 * reward) << "the match's coins, then twice them for the video";
}

}  // namespace

namespace {

TEST_F(ScreensTest, TwoPlayersPayTwoHundredAndTheRematchStartsAfresh) {
  { ASSERT_TRUE(Launch().Script("first_launch.txt")); }
  Launch later;
  int before = Manager::database->Coin();
  ASSERT_TRUE(later.Script("two_players.txt"));
  Manager* session = Manager::Instance();
  EXPECT_EQ(session->gameMode, GameMode::TwoPlayer);
  EXPECT_EQ(session->playerBo + session->enemyBo, 0) << "the rematch starts from 0 - 0";
  EXPECT_EQ(Manager::database->Coin(), before + 200);
}

}  // namespace
