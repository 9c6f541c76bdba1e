// Every arena's hazards leave a fighter who stands still where it spawned alone for a minute: they
// may threaten it later, not at once.
#include "../duel/MatchFixture.h"
#include "arena/HazardDamage.h"
#include "arena/Trap.h"

namespace {

TEST_F(MatchScene, OnEveryArenaIdleFightersStandAMinuteWhereTheySpawn) {
  gm->OnePlayer = false;  // two humans who never touch their controls
  // Without bars nobody dies: on some arenas idle ragdolls wear their own health down (their limbs
  // knock each other), which is not the hazards' doing. The hazards' own hits are counted below.
  gm->HealthBar = false;
  int withHazards = 0;
  for (int map = 0; map < GameBegin::kMapCount; ++map) {
    if (map == GameBegin::kRandomMap) continue;
    SCOPED_TRACE("map " + std::to_string(map));
    engine.random.Seed(map + 1);
    manager->curBo = manager->playerBo = manager->enemyBo = 0;
    GameBegin* round = Round(map);
    ASSERT_TRUE(round && round->arena);
    eng::GameObject* hazards = round->arena->FindChild("Hazards");
    ASSERT_NE(hazards, nullptr);
    if (map == GameBegin::kTutorialMap) {
      EXPECT_TRUE(hazards->children().empty()) << "the tutorial arena stays plain";
    }
    if (hazards->children().empty()) continue;
    ++withHazards;
    StartPlay(round);
    eng::Ref<eng::Rigidbody> a = Body("Corps");
    eng::Ref<eng::Rigidbody> b = Body("Corps d");
    ASSERT_TRUE(a && b);
    eng::Vec2 startA = a->position(), startB = b->position();
    engine.RunSeconds(60);
    ASSERT_EQ(manager->gameState, GameState::Playing) << "nobody fell or died";
    ASSERT_TRUE(a && b) << "the round is still the same";
    for (HazardDamage* d : engine.FindObjectsOfType<HazardDamage>(true))
      EXPECT_EQ(d->hitsDealt, 0) << d->gameObject().name() << " hurt an idle fighter";
    for (Trap* t : engine.FindObjectsOfType<Trap>(true))
      EXPECT_TRUE(t->gameObject().activeSelf()) << t->gameObject().name() << " went off under an idle fighter";
    // Idle ragdolls shuffle several units along the ground by themselves, so only height is checked.
    for (auto [body, start] : {std::pair{a, startA}, std::pair{b, startB}})
      EXPECT_GT(body->position().y, start.y - 2) << body->gameObject().name() << " no longer stands on its ground";
  }
  EXPECT_GT(withHazards, (GameBegin::kMapCount - 1) / 2) << "most arenas carry a moving or reacting object";
}

}  // namespace
