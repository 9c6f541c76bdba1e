// The story record through wins and losses: stars, the frontier, the reward counter, "end_story".
#include "SessionFixture.h"

namespace {

class StoryRecord : public SessionFixture {
 protected:
  StoryRecord() { StartManager(); }

  // Fetched through manager on each call, so it stays right after Restart swaps the manager; being
  // a reference, it lets tests rewrite the live record.
  DataStory& story() { return manager->dataStory; }
  // Selects the level that the next WinStory or LoseStory acts on.
  void Play(int map, int level) {
    manager->indexMapSelected = map;
    manager->indexLevelSelected = level;
  }
};

// One win from start to finish: the record before it, the level won and the record expected after.
// Maps and levels count from 0, so level 9 is the tenth and, with two maps, map 1 is the last.
struct WinCase {
  const char* name;
  int frontierMap, frontierLevel;  // before the win
  int map, level, starsBefore;     // the level won
  int starsAfter, frontierMapAfter, frontierLevelAfter, rewardAfter, endStory;
};

TEST_F(StoryRecord, AWinGivesAStarAndMovesOnlyTheFrontier) {
  const WinCase cases[] = {
      {"first level", 0, 0, 0, 0, 0, 1, 0, 1, 1, 0},
      {"ninth level opens the tenth", 0, 8, 0, 8, 0, 1, 0, 9, 1, 0},
      {"tenth level opens the next map", 0, 9, 0, 9, 0, 1, 1, 0, 1, 0},
      {"behind the frontier: a star, the frontier stays", 1, 3, 0, 4, 1, 2, 1, 3, 1, 0},
      {"last level of the last map ends the story", 1, 9, 1, 9, 0, 1, 1, 9, 1, 1},
      {"three stars change nothing", 1, 3, 0, 2, 3, 3, 1, 3, 0, 0},
      {"a replay of the last level after the end", 1, 9, 1, 9, 1, 2, 1, 9, 1, 1},
  };
  for (const WinCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts from a new record without the end flag, or a row after the one that ends the
    // story would still see its 1.
    story() = DataStory::CreateNew(manager->setting);
    store().DeleteKey(GameParameter::end_story);
    story().curWorldMap = c.frontierMap;
    story().curProgress = c.frontierLevel;
    story().worldMap[c.map].level[c.level] = c.starsBefore;
    Play(c.map, c.level);
    manager->WinStory();
    EXPECT_EQ(story().worldMap[c.map].level[c.level], c.starsAfter);
    EXPECT_EQ(story().curWorldMap, c.frontierMapAfter);
    EXPECT_EQ(story().curProgress, c.frontierLevelAfter);
    EXPECT_EQ(story().progressReward, c.rewardAfter);
    EXPECT_EQ(store().GetInt(GameParameter::end_story, 0), c.endStory);
    // Saved at once: a new start reads what the win wrote.
    std::vector<std::string> problems;
    // Parsing the stored text back and comparing JSON covers the whole record, not just the fields
    // checked above.
    auto saved = DataStory::Parse(store().GetString(GameParameter::data_storymode), problems);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->ToJson(), story().ToJson());
  }
}

TEST_F(StoryRecord, AWholeCampaignFillsTheRecordAndALossChangesNothing) {
  for (int map = 0; map < 2; ++map)
    for (int level = 0; level < 10; ++level) {
      // The frontier is read anew each time, since the last win moved it. A loss before each win
      // must leave no mark: 20 wins give one star per level and a reward count of 20.
      Play(story().curWorldMap, story().curProgress);
      manager->LoseStory();
      manager->WinStory();
    }
  EXPECT_EQ(store().GetInt(GameParameter::end_story, 0), 1);
  EXPECT_EQ(story().progressReward, 20);
  EXPECT_EQ(store().GetString(GameParameter::data_storymode),
            R"({"worldMap":[{"level":[1,1,1,1,1,1,1,1,1,1]},{"level":[1,1,1,1,1,1,1,1,1,1]}],)"
            R"("curWorldMap":1,"curProgress":9,"progressReward":20,"curIndexReward":0})");
}

TEST_F(StoryRecord, ARecordShorterThanTheCampaignKeepsItsStarsAndGrowsOnlyToKeepANewOne) {
  store().SetString(GameParameter::data_storymode,
                    R"({"worldMap":[{"level":[3,2,1,1,1,1,1,1,1,1]}],"curWorldMap":0,"curProgress":9,)"
                    R"("progressReward":14,"curIndexReward":2})");
  Restart();
  ASSERT_EQ(story().worldMap.size(), 1u) << "never resized when read";
  EXPECT_EQ(manager->StoryStars(0, 1), 2);
  EXPECT_EQ(manager->StoryStars(1, 4), 0) << "a map the record lacks has no stars";
  // This win lifts the reward counter from 14 to 15 and the next one to 16. Map 1 opens here but
  // joins the record only with its first star, as a single level entry. Map 5 lies past the
  // campaign's two maps, so it adds nothing.
  Play(0, 9);
  manager->WinStory();
  EXPECT_EQ(story().curWorldMap, 1) << "the campaign's second map opens";
  Play(1, 0);
  manager->WinStory();
  ASSERT_EQ(story().worldMap.size(), 2u);
  EXPECT_EQ(story().worldMap[1].level, (std::vector<int>{1}));
  EXPECT_EQ(story().worldMap[0].level[0], 3);
  EXPECT_EQ(story().progressReward, 16);
  Play(5, 0);  // outside the campaign
  manager->WinStory();
  EXPECT_EQ(story().worldMap.size(), 2u);
}

}  // namespace
