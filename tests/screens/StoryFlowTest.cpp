// The story campaign played from the menu: the map, a level's match won, its star on the map, the
// reward its star reached, and back to the menu.
#include <fmt/format.h>

#include <fstream>
#include <numeric>

#include "ScreensFixture.h"
#include "duel/match/GameManager.h"
#include "platform/core/ContentError.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/input/Input.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UiImage.h"
#include "screens/gameplay/UIGamePlayManager.h"
#include "screens/story/UIStoryManager.h"

namespace {

class StoryFlow : public ScreensTest {
 protected:
  // Frames until the condition holds; false after a minute of game time.
  static bool RunUntil(Launch& l, const std::function<bool()>& done) {
    for (int i = 0; i < 50 * 60; ++i) {
      if (done()) return true;
      l.engine->FrameHeadless();
    }
    return done();
  }

  static std::string StarSprite(Launch& l, int map, int level, int star) {
    eng::GameObject* o = l.engine->Find(fmt::format("Level {}-{} Star {}", map, level, star));
    auto* image = o ? o->GetComponent<eng::UiImage>() : nullptr;
    return image && image->sprite ? image->sprite->name : "";
  }
};

TEST_F(StoryFlow, ALevelWonShowsItsStarAndTheRewardItReachedIsPaidOnce) {
  { ASSERT_TRUE(Launch().Script("first_launch.txt")); }
  // Two levels won already: the third level's star reaches the first milestone (500 coins at 3 stars).
  eng::KeyValueStore::Main().SetString(
      GameParameter::data_storymode,
      R"({"worldMap":[{"level":[1,1,0,0,0,0,0,0,0,0]},{"level":[0,0,0,0,0,0,0,0,0,0]},)"
      R"({"level":[0,0,0,0,0,0,0,0,0,0]},{"level":[0,0,0,0,0,0,0,0,0,0]},{"level":[0,0,0,0,0,0,0,0,0,0]}],)"
      R"("curWorldMap":0,"curProgress":2,"progressReward":2,"curIndexReward":0})");
  eng::KeyValueStore::Main().SetInt("CountShowPopupFreeVipWeapon", 2);
  Launch l;
  ASSERT_TRUE(l.Script("story.txt"));
  Manager* s = Manager::Instance();
  EXPECT_EQ(s->gameMode, GameMode::Story);
  EXPECT_EQ(s->indexLevelSelected, 2) << "the frontier level was chosen";
  EXPECT_EQ(s->idCurEnemyStory, "char_cowboy");
  EXPECT_EQ(GameManager::instance->AiLevel, 1);
  EXPECT_EQ(Manager::database->idWing2, 0);

  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(RunUntil(l, [s] { return s->gameState == GameState::Playing; }));
    s->EndStoryMode(true);
    l.driver->Wait(1);
  }
  auto* screen = l.engine->FindObjectOfType<UIGamePlayManager>();
  ASSERT_TRUE(RunUntil(l, [screen] { return screen->endPanelShown(); }));
  EXPECT_EQ(s->StoryStars(0, 2), 1);
  EXPECT_EQ(s->dataStory.curProgress, 3) << "the frontier moved on";
  l.driver->Wait(3.5f);
  l.driver->Screenshot("story_end_panel.png");
  ASSERT_TRUE(l.driver->Press("buttonContinueStory"));
  ASSERT_TRUE(RunUntil(l, [&] { return l.engine->activeSceneName() == "StoryMode"; }));
  l.driver->Wait(1);
  EXPECT_EQ(StarSprite(l, 0, 2, 0), "star") << "the star won shows on the map";
  EXPECT_EQ(StarSprite(l, 0, 2, 1), "star_empty");
  auto* story = l.engine->FindObjectOfType<UIStoryManager>();
  ASSERT_NE(story, nullptr);
  ASSERT_TRUE(story->rewardShown());
  l.driver->Screenshot("story_reward_claim.png");
  EXPECT_TRUE(l.driver->ExpectActive("panelRewardCoin"));
  int coins = Manager::database->Coin();
  ASSERT_TRUE(l.driver->Press("ButtonClosePopupReward"));
  l.driver->Wait(1);
  EXPECT_FALSE(story->rewardShown());
  EXPECT_EQ(Manager::database->Coin(), coins + 500);
  EXPECT_FALSE(l.driver->Press("ButtonClosePopupReward")) << "the popup is gone: nothing to pay twice";
  EXPECT_EQ(Manager::database->Coin(), coins + 500);
  ASSERT_TRUE(l.driver->Press("ButtonCloseStoryMode"));
  ASSERT_TRUE(RunUntil(l, [&] { return l.engine->activeSceneName() == "Menu1"; }));

  // The claim was saved: a new start neither pays it again nor forgets the star.
  std::vector<std::string> problems;
  auto saved = DataStory::Parse(eng::KeyValueStore::Main().GetString(GameParameter::data_storymode), problems);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->curIndexReward, 1);
  EXPECT_EQ(saved->progressReward, 3);
  EXPECT_EQ(saved->worldMap[0].level[2], 1);
}

// The map of a record from another campaign size: missing levels show no stars, extra ones are kept.
TEST_F(StoryFlow, ARecordShorterOrLongerThanTheCampaignOpensWithItsStars) {
  { ASSERT_TRUE(Launch().Script("first_launch.txt")); }
  const char* records[] = {
      R"({"worldMap":[{"level":[3,2]}],"curWorldMap":0,"curProgress":1,"progressReward":5,"curIndexReward":1})",
      R"({"worldMap":[{"level":[3,2,1,1,1,1,1,1,1,1,2,2]},{"level":[]},{"level":[1]},{"level":[1]},{"level":[1]},)"
      R"({"level":[1]},{"level":[3]}],"curWorldMap":6,"curProgress":0,"progressReward":60,"curIndexReward":8})",
  };
  for (const char* record : records) {
    SCOPED_TRACE(record);
    eng::KeyValueStore::Main().SetString(GameParameter::data_storymode, record);
    Launch l;
    l.engine->LoadScene("StoryMode");
    l.engine->RunFrames(5);
    ASSERT_EQ(l.engine->activeSceneName(), "StoryMode");
    EXPECT_EQ(StarSprite(l, 0, 1, 1), "star");
    EXPECT_EQ(StarSprite(l, 0, 1, 2), "star_empty");
    EXPECT_EQ(StarSprite(l, 0, 2, 0), std::string(record).find("[3,2]") != std::string::npos ? "star_empty" : "star");
    eng::GameObject* completed = l.engine->Find("Level 0-0 Completed");
    EXPECT_TRUE(completed && completed->activeSelf()) << "three stars: the completed look";
    EXPECT_EQ(StarSprite(l, 1, 0, 0), "star_empty");
    if (record == records[1]) {
      const DataStory& kept = Manager::Instance()->dataStory;
      ASSERT_EQ(kept.worldMap.size(), 7u) << "the extra maps and their stars are kept";
      EXPECT_EQ(kept.worldMap[6].level[0], 3);
    }
  }
}

// Each level's toughness, rising from map to map on the plain levels, scales the opponent's resistance on top of the
// stars already won; the computer's level follows the map and the level's place in it.
TEST_F(StoryFlow, LaterMapsFieldTougherOpponents) {
  { ASSERT_TRUE(Launch().Script("first_launch.txt")); }
  eng::KeyValueStore::Main().SetString(
      GameParameter::data_storymode, R"({"worldMap":[{"level":[1,1,1,1,1,1,1,1,1,1]},{"level":[1,1,1,1,1,1,1,1,1,1]},)"
                                     R"({"level":[1,1,1,1,1,1,1,1,1,1]},{"level":[0,1,1,1,1,1,1,1,1,2]}],)"
                                     R"("curWorldMap":3,"curProgress":9,"progressReward":38,"curIndexReward":7})");
  Launch l;
  l.engine->LoadScene("StoryMode");
  l.engine->RunFrames(5);
  auto* story = l.engine->FindObjectOfType<UIStoryManager>();
  ASSERT_NE(story, nullptr);
  const auto& maps = story->listDataEnemies;
  // The bosses are walls of their own. The plain levels never get softer from map to map, on top of
  // the computer's level, which rises with every map.
  auto plainMean = [](const std::vector<float>& t) {
    float sum = 0;
    for (int l = 0; l < 10; ++l)
      if (l != 4 && l != 9) sum += t[l];
    return sum / 8;
  };
  for (size_t m = 1; m < maps.size(); ++m)
    EXPECT_GE(plainMean(maps[m].toughness) + 1e-4f, plainMean(maps[m - 1].toughness)) << m;
  Manager* s = Manager::Instance();
  struct Case {
    int level, stars, aiLevel;
  };
  for (Case c : {Case{0, 0, 7}, Case{4, 1, 8}, Case{9, 2, 9}}) {
    story->ButtonSelectLevel(c.level);
    EXPECT_FLOAT_EQ(s->factorHealthStory, maps.back().toughness[c.level] * (1 + 0.15f * c.stars)) << c.level;
    EXPECT_EQ(GameManager::instance->AiLevel, c.aiLevel) << c.level;
  }
}

// The whole campaign won level by level from the map, opening it after every win as a player does:
// each milestone is shown once, in order, and pays once; the record left is the campaign's own.
TEST_F(StoryFlow, AWholeCampaignPaysEveryMilestoneOnceAndLeavesAFullRecord) {
  { ASSERT_TRUE(Launch().Script("first_launch.txt")); }
  Launch l;
  Manager* s = Manager::Instance();
  Database& d = *Manager::database;
  const int coins = d.Coin(), gems = d.Gem();
  std::vector<int> shown;
  std::vector<RewardStoryMode> track;
  size_t maps = 0;
  for (int opening = 0; opening < 100; ++opening) {
    l.engine->LoadScene("StoryMode");
    l.engine->RunFrames(2);
    auto* story = l.engine->FindObjectOfType<UIStoryManager>();
    ASSERT_NE(story, nullptr);
    track = story->listDataRewards;
    maps = story->listDataEnemies.size();
    if (story->rewardShown()) {
      shown.push_back(story->shownReward());
      story->ClosePopupReward();
      l.driver->Wait(0.5f);
      continue;  // the next opening may owe the next milestone
    }
    if (eng::KeyValueStore::Main().GetInt(GameParameter::end_story, 0) == 1) break;
    // The map chose the frontier level; its match is won.
    EXPECT_EQ(s->indexMapSelected * 10 + s->indexLevelSelected, s->GetIndexStoryMode());
    s->WinStory();
  }
  ASSERT_EQ(eng::KeyValueStore::Main().GetInt(GameParameter::end_story, 0), 1);
  std::vector<int> everyMilestone(track.size());
  std::iota(everyMilestone.begin(), everyMilestone.end(), 0);
  EXPECT_EQ(shown, everyMilestone);

  int paidCoins = 0, paidGems = 0;
  for (const RewardStoryMode& r : track) {
    if (r.type == TypeReward::Coin) paidCoins += r.index;
    if (r.type == TypeReward::Gem) paidGems += r.index;
    bool unlocked = r.type == TypeReward::Wepon       ? d.weapons[r.index].isUnlock
                    : r.type == TypeReward::Wing      ? d.wings[r.index].isUnlock
                    : r.type == TypeReward::Character ? s->GetCharacterByIndex(r.index)->isUnlock
                                                      : true;
    EXPECT_TRUE(unlocked) << "milestone of type " << static_cast<int>(r.type) << ", index " << r.index;
  }
  EXPECT_EQ(d.Coin(), coins + paidCoins);
  EXPECT_EQ(d.Gem(), gems + paidGems);

  std::string levels = "[1,1,1,1,1,1,1,1,1,1]", worldMap;
  for (size_t m = 0; m < maps; ++m) worldMap += (m ? ",{\"level\":" : "{\"level\":") + levels + "}";
  EXPECT_EQ(
      eng::KeyValueStore::Main().GetString(GameParameter::data_storymode),
      fmt::format(R"({{"worldMap":[{}],"curWorldMap":{},"curProgress":9,"progressReward":{},"curIndexReward":{}}})",
                  worldMap, maps - 1, maps * 10, track.size()));
}

// A map's toughness is ten sensible numbers, one per level; anything else stops the screen with a
// message naming the field, rather than a level without one.
TEST_F(StoryFlow, AToughnessListThatIsNotTenValuesInRangeIsRefused) {
  Launch l;
  std::ifstream file(eng::Content::PathOf("ui/StoryMode.json"));
  const nlohmann::json screen = nlohmann::json::parse(file);
  std::function<nlohmann::json*(nlohmann::json&)> manager = [&](nlohmann::json& o) -> nlohmann::json* {
    if (o.is_object() && o.value("type", "") == "UIStoryManager") return &o;
    if (o.is_object() || o.is_array())
      for (auto& v : o)
        if (nlohmann::json* m = manager(v)) return m;
    return nullptr;
  };
  const nlohmann::json bad[] = {nlohmann::json::array({1, 1, 1, 1, 1, 1, 1, 1, 1}),
                                nlohmann::json::array({1, 1, 1, 1, 1, 1, 1, 1, 1, 0.1}), 1.2, "1.2"};
  for (const nlohmann::json& toughness : bad) {
    SCOPED_TRACE(toughness.dump());
    nlohmann::json copy = screen;
    nlohmann::json* m = manager(copy);
    ASSERT_NE(m, nullptr);
    (*m)["listDataEnemies"][1]["toughness"] = toughness;
    try {
      eng::ObjectTemplate::Build(copy, "ui/StoryMode.json", nullptr);
      ADD_FAILURE() << "built";
    } catch (const eng::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find("toughness list of ten values"), std::string::npos) << e.what();
    }
  }
}

TEST_F(StoryFlow, PagesTurnBySwipeKeyAndPadUpToTheComingSoonPageAndNoFurther) {
  { ASSERT_TRUE(Launch().Script("first_launch.txt")); }
  Launch l;
  l.engine->LoadScene("StoryMode");
  l.engine->RunFrames(3);
  auto* story = l.engine->FindObjectOfType<UIStoryManager>();
  ASSERT_NE(story, nullptr);
  eng::Input* in = eng::Input::Get();
  auto swipe = [&](float dx) {
    in->InjectTouch(0, {640, 300}, eng::TouchPhase::Began);
    l.engine->RunFrames(1);
    in->InjectTouch(0, {640 + dx, 300}, eng::TouchPhase::Moved);
    l.engine->RunFrames(1);
    in->InjectTouch(0, {640 + dx, 300}, eng::TouchPhase::Ended);
    l.engine->RunFrames(2);
  };
  auto key = [&](const char* name) {
    in->InjectKey(name, true);
    l.engine->RunFrames(1);
    in->InjectKey(name, false);
    l.engine->RunFrames(1);
  };
  swipe(300);
  EXPECT_EQ(story->indexMapSelect, 0) << "nothing before the first map";
  swipe(-40);
  EXPECT_EQ(story->indexMapSelect, 0) << "a short drag is no swipe";
  swipe(-300);
  EXPECT_EQ(story->indexMapSelect, 1);
  key("pagedown");
  in->InjectGamepadButton(0, "rightshoulder", true);
  l.engine->RunFrames(1);
  in->InjectGamepadButton(0, "rightshoulder", false);
  l.engine->RunFrames(1);
  EXPECT_EQ(story->indexMapSelect, 3);
  swipe(-300);
  EXPECT_EQ(story->indexMapSelect, 4) << "after the last map, the coming-soon page";
  key("e");
  EXPECT_EQ(story->indexMapSelect, 4);
  l.driver->Wait(1);  // the page has slid in
  ASSERT_TRUE(l.driver->Press("ButtonCloseComingSoon"));
  l.engine->RunFrames(2);
  EXPECT_EQ(story->indexMapSelect, 3);
  key("q");
  EXPECT_EQ(story->indexMapSelect, 2);
  l.driver->Wait(1);
  EXPECT_FLOAT_EQ(l.engine->Find("Content")->transform().localPosition().x, story->listXPositionContent[2]);
  key("back");
  EXPECT_TRUE(RunUntil(l, [&] { return l.engine->activeSceneName() == "Menu1"; })) << "the back key leaves the map";
}

}  // namespace
