#include <set>
#include <string>

#include "MatchFixture.h"
#include "duel/cameraDualJoystick.h"
#include "duel/endgame.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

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

// Every map index but 21 builds a distinct arena with ground under both fighters and ways to fall out.
TEST_F(MatchScene, EveryMapBuildsItsArena) {
  std::set<std::string> templates;
  for (int map = 0; map < GameBegin::kMapCount; ++map) {
    if (map == GameBegin::kRandomMap) continue;
    GameBegin* round = Round(map);
    ASSERT_NE(round, nullptr);
    ASSERT_TRUE(round->arena) << "map " << map;
    EXPECT_EQ(round->mapPlayed, map);
    EXPECT_EQ(manager->idMap, map);
    EXPECT_EQ(manager->cacheMapRevivalStoryOnce, map);
    templates.insert(round->arena->name());
    for (float x : {-8.45f, 8.45f}) {
      eng::Collider* ground = eng::PhysicsWorld::Get()->OverlapPoint({x, -0.2f});
      ASSERT_NE(ground, nullptr) << "map " << map << " has nothing under x = " << x;
      EXPECT_EQ(ground->gameObject().tag(), "sol") << "map " << map;
    }
    EXPECT_GE(engine.FindObjectsOfType<endgame>().size(), 3u) << "map " << map;
    EXPECT_TRUE(round->firstFallOutZone) << "map " << map;
  }
  EXPECT_EQ(templates.size(), 39u);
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
