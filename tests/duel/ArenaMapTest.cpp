#include <set>
#include <string>

#include "MatchFixture.h"
#include "duel/match/cameraDualJoystick.h"
#include "duel/match/endgame.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Atlas.h"
#include "platform/render/SpriteRenderer.h"

namespace {

TEST(ArenaMapDraw, RandomMapsSkipTheRandomCodeAndNeedHealthBarsForMap22) {
  eng::Engine engine;
  std::set<int> without, with;
  for (int i = 0; i < 2000; ++i) {
    without.insert(GameBegin::DrawRandomMap(0, false));
    with.insert(GameBegin::DrawRandomMap(0, true));
  }
  EXPECT_FALSE(without.count(21));
  EXPECT_FALSE(without.count(22));
  EXPECT_FALSE(with.count(21));
  EXPECT_TRUE(with.count(22));
  EXPECT_EQ(*without.begin(), 0);
  EXPECT_EQ(*without.rbegin(), 39);
  EXPECT_EQ(without.size(), 38u);
  // Survival draws from -1, its own arena.
  std::set<int> survival;
  for (int i = 0; i < 2000; ++i) survival.insert(GameBegin::DrawRandomMap(-1, true));
  EXPECT_TRUE(survival.count(-1));
}

// The map table: every index but 21 builds its arena template with its background, ground under both
// fighters and ways to fall out.
TEST_F(MatchScene, EveryMapBuildsItsArenaWithItsBackground) {
  struct Row {
    int index;
    const char* arena;
    int background;
  };
  const Row rows[] = {
      {0, "Map1", 0},   {1, "Map2", 1},   {2, "Map3", 1},   {3, "Map4", 2},   {4, "Map5", 2},   {5, "Map16", 1},
      {6, "Map7", 3},   {7, "Map8", 2},   {8, "Map9", 1},   {9, "Map10", 1},  {10, "Map11", 2}, {11, "Map12", 3},
      {12, "Map13", 1}, {13, "Map17", 3}, {14, "Map15", 2}, {15, "Map6", 1},  {16, "Map14", 1}, {17, "Map18", 0},
      {18, "Map19", 3}, {19, "Map20", 2}, {20, "Map21", 3}, {22, "Map22", 3}, {23, "Map23", 3}, {24, "Map24", 3},
      {25, "Map25", 1}, {26, "Map26", 3}, {27, "Map27", 1}, {28, "Map28", 4}, {29, "Map29", 3}, {30, "Map31", 3},
      {31, "Map30", 1}, {32, "Map32", 1}, {33, "Map33", 2}, {34, "Map34", 3}, {35, "Map35", 4}, {36, "Map36", 0},
      {37, "Map37", 1}, {38, "Map38", 0}, {39, "Map39", 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("map " + std::to_string(row.index));
    GameBegin* round = Round(row.index);
    ASSERT_NE(round, nullptr);
    ASSERT_TRUE(round->arena);
    EXPECT_EQ(round->mapPlayed, row.index);
    EXPECT_EQ(round->arena->name(), row.arena);
    EXPECT_EQ(manager->idMap, row.index);
    EXPECT_EQ(manager->cacheMapRevivalStoryOnce, row.index);
    cameraDualJoystick* camera = round->cameraController.get();
    ASSERT_NE(camera, nullptr);
    // Map 28 hides the backdrop after choosing it.
    const eng::Sprite* shown = camera->BG->GetComponent<eng::SpriteRenderer>()->sprite;
    EXPECT_EQ(shown, eng::Atlas::Lookup(camera->listBG[row.background]));
    for (float x : {-8.45f, 8.45f}) {
      eng::Collider* ground = eng::PhysicsWorld::Get()->OverlapPoint({x, -0.2f});
      ASSERT_NE(ground, nullptr) << "nothing under x = " << x;
      EXPECT_EQ(ground->gameObject().tag(), "sol");
    }
    EXPECT_GE(engine.FindObjectsOfType<endgame>().size(), 3u);
    EXPECT_TRUE(round->firstFallOutZone);
  }
}

// Nothing between the spawns stops two computer walkers: on every arena their torsos come within
// reach of each other early in a round. A round cut short by an unlucky fall is played again, up to
// three times; an arena that keeps them apart fails every time.
TEST_F(MatchScene, OnEveryArenaTheFightersMeet) {
  SetComputerPlayer1(true);
  for (int map = 0; map < GameBegin::kMapCount; ++map) {
    if (map == GameBegin::kRandomMap) continue;
    float closest = 1e9f;
    for (int attempt = 0; attempt < 3 && closest > 3; ++attempt) {
      engine.random.Seed(100 * attempt + map);
      manager->curBo = manager->playerBo = manager->enemyBo = 0;
      StartPlay(Round(map));
      eng::Rigidbody* a = Body("Corps");
      eng::Rigidbody* b = Body("Corps d");
      ASSERT_TRUE(a && b);
      for (int step = 0; step < 30 * 50 && closest > 3 && manager->gameState == GameState::Playing; ++step) {
        closest = std::min(closest, (a->position() - b->position()).Length());
        engine.RunFrames(1);
      }
      if (manager->gameState != GameState::Playing) engine.RunSeconds(3);  // let the round's end play out
    }
    EXPECT_LE(closest, 3) << "map " << map << ": the torsos never came within 3 units";
  }
  SetComputerPlayer1(false);
}

TEST_F(MatchScene, OverridesPickTheMapInOrder) {
  // A story revival replays the cached map once.
  manager->isCacheMap = true;
  manager->cacheMapRevivalStoryOnce = 7;
  EXPECT_EQ(Round(3)->mapPlayed, 7);
  EXPECT_FALSE(manager->isCacheMap);
  EXPECT_EQ(Round(3)->mapPlayed, 3);
  // The tutorial match is on map 38 whatever was chosen or cached.
  Manager::database->isFirstTut = false;
  manager->isCacheMap = true;
  EXPECT_EQ(Round(21)->mapPlayed, GameBegin::kTutorialMap);
  EXPECT_EQ(Round(5)->mapPlayed, GameBegin::kTutorialMap);
}

TEST_F(MatchScene, MapTableExtras) {
  auto active = [&](const char* name) {
    eng::GameObject* o = engine.FindIncludingInactive(name);
    return o && o->activeInHierarchy();
  };
  GameBegin* round = Round(0);
  EXPECT_FALSE(active("Soleil"));
  EXPECT_FALSE(active("NuageSystem"));
  EXPECT_TRUE(active("BG"));

  round = Round(2);  // clouds, sun moved by up to 5 units
  EXPECT_TRUE(active("Soleil"));
  EXPECT_TRUE(active("NuageSystem"));
  eng::Vec2 sun = engine.Find("Soleil")->transform().localPosition();
  EXPECT_LE(std::abs(sun.x - 15), 5.001f);
  EXPECT_LE(std::abs(sun.y - 13), 5.001f);

  round = Round(27);  // clouds only
  EXPECT_TRUE(active("NuageSystem"));
  EXPECT_FALSE(active("Soleil"));

  round = Round(16);  // the ceiling moved up 5
  ASSERT_EQ(round->LimiteDeLaMap.size(), 3u);
  EXPECT_FLOAT_EQ(round->LimiteDeLaMap[2]->transform().Position().y, 28);

  round = Round(28);  // no boundaries, no backdrop
  for (auto& o : round->LimiteDeLaMap) EXPECT_FALSE(o->activeSelf());
  EXPECT_FALSE(active("BG"));
  EXPECT_FLOAT_EQ(round->SwordCharge->transform().localScale().y, 548);

  round = Round(29);
  for (auto& o : round->LimiteDeLaMap) EXPECT_FALSE(o->activeSelf());
  EXPECT_TRUE(active("BG"));
}

TEST_F(MatchScene, HealthBarsFollowTheOption) {
  gm->HealthBar = false;
  GameBegin* round = Round(0);
  EXPECT_FALSE(round->BarreGauche->activeSelf());
  EXPECT_FALSE(round->BarreDroite->activeSelf());
  gm->HealthBar = true;
  round = Round(0);
  EXPECT_TRUE(round->BarreGauche->activeSelf());
  EXPECT_TRUE(round->BarreDroite->activeSelf());
}

}  // namespace
