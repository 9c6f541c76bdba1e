// The enemy spawner and its enemy in a duel, the binding hit and the crystal that hands it to a
// weapon, the station's alarm lights and the ground jet.
#include "../duel/MatchFixture.h"
#include "ArenaFixture.h"
#include "arena/ChargedCrystal.h"
#include "arena/Createrrain.h"
#include "arena/GareManager.h"
#include "arena/PropulseurPosition.h"
#include "arena/disemblr.h"
#include "arena/teleportable.h"
#include "duel/fighter/barre.h"
#include "platform/core/ContentError.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "survival/AISurvival.h"
#include "survival/SurvivalModule.h"
#include "survival/skinad.h"
#include "weapons/CollisionWeapon.h"

namespace {

using nlohmann::json;

json Ground(const char* name, eng::Vec2 at, eng::Vec2 size, json more = json::array()) {
  json c = json::array({{{"type", "BoxCollider"}, {"size", {size.x, size.y}}}});
  for (auto& m : more) c.push_back(m);
  return {{"name", name}, {"tag", "sol"}, {"position", {at.x, at.y}}, {"components", c}};
}

class SpawnerScene : public ArenaFixture {
 protected:
  SpawnerScene() { RegisterSurvivalComponents(); }

  json Spawner(float first, float every, int pool) {
    return {{"name", "Spawner"},
            {"components",
             {{{"type", "Createrrain"},
               {"bloc", "arenas/hazards/Ghoul.json"},
               {"pooledAmount", pool},
               {"TimeDepartBloc", first},
               {"fireTime", every},
               {"MinPosition", -1},
               {"MaxPosition", 1},
               {"hauteurObjectmin", 3},
               {"hauteurObjectmax", 4}}}}};
  }
  static int Up(const Createrrain& s) {
    int n = 0;
    for (auto& e : s.blocs) n += e && e->activeSelf();
    return n;
  }
};

TEST_F(SpawnerScene, ItPlacesItsPoolOneEnemyAnIntervalWithFreshHitPointsAndSkipsWhenAllAreUp) {
  Build(Ground("Floor", {0, -0.5f}, {60, 1}));
  auto* spawner = Build(Spawner(1, 2, 2))->GetComponent<Createrrain>();
  ASSERT_EQ(spawner->blocs.size(), 2u);
  EXPECT_EQ(Up(*spawner), 0) << "the pool is made put away";
  engine.RunSeconds(0.9f);
  EXPECT_EQ(Up(*spawner), 0);
  engine.RunSeconds(0.2f);
  ASSERT_EQ(Up(*spawner), 1) << "the first one a second in";
  auto* first = spawner->blocs[0]->GetComponent<AISurvival>();
  EXPECT_EQ(first->HP_Enemy_Survival, static_cast<int>(first->level) + 1);
  EXPECT_GE(spawner->xpos, -1);
  EXPECT_LE(spawner->xpos, 1);
  EXPECT_NEAR(first->body->position().x, spawner->xpos, 0.5f);
  engine.RunSeconds(2);
  EXPECT_EQ(Up(*spawner), 2);
  engine.RunSeconds(4);
  EXPECT_EQ(Up(*spawner), 2) << "a dry pool skips, it never grows";
  EXPECT_EQ(spawner->blocs.size(), 2u);
  EXPECT_GT(first->body->position().y, 0.5f) << "it stands on the floor";

  // A weapon fells it; it puts itself away and the next spawn brings it back whole.
  first->HP_Enemy_Survival = 0;
  first->Fall();
  spawner->blocs[0]->SetActive(false);
  engine.RunSeconds(2);
  EXPECT_TRUE(spawner->blocs[0]->activeSelf());
  EXPECT_EQ(first->HP_Enemy_Survival, static_cast<int>(first->level) + 1);
  EXPECT_TRUE(first->up);
}

TEST_F(SpawnerScene, ItsEnemyGoesForAFighterWithinSightAndBitesItButLeavesAFarOneAlone) {
  AddBars();
  Build(Ground("Floor", {0, -0.5f}, {80, 1}));
  auto* spawner = Build(Spawner(0.1f, 100, 1))->GetComponent<Createrrain>();
  eng::GameObject* far = Part(false, {-20, 0.5f});
  eng::GameObject* near = Part(true, {20, 0.5f});
  for (eng::GameObject* part : {far, near})
    part->GetComponent<eng::Rigidbody>()->SetConstraints(eng::RigidbodyConstraints::FreezeAll);
  engine.RunSeconds(3);
  auto* ghoul = spawner->blocs[0]->GetComponent<AISurvival>();
  ASSERT_TRUE(ghoul->gameObject().activeSelf());
  EXPECT_NEAR(ghoul->body->position().x, spawner->xpos, 1.5f) << "nobody within sight: it stays";
  EXPECT_FLOAT_EQ(bar1->Hp, 1);
  EXPECT_FLOAT_EQ(bar2->Hp, 1);

  near->transform().SetPosition({ghoul->body->position().x + 3.5f, 0.5f});
  engine.RunSeconds(4);
  EXPECT_LT(bar2->Hp, 1) << "player 2, within sight, is bitten";
  EXPECT_FLOAT_EQ(bar1->Hp, 1) << "player 1 is out of its sight";
}

TEST_F(SpawnerScene, BadSpawnerValuesNameTheArenaFilePathAndValue) {
  struct Row {
    json fields;
    const char* expect;
  };
  const Row rows[] = {
      {{{"bloc", "arenas/hazards/Nowhere.json"}}, "components[0].bloc: the path of an enemy template"},
      {{{"bloc", "arenas/hazards/Meteor.json"}}, "components[0].bloc: a template whose root carries a survival enemy"},
      {{{"fireTime", 0}}, "components[0].fireTime: expected a number from 0.02 to 600, not 0"},
      {{{"TimeDepartBloc", -1}}, "components[0].TimeDepartBloc: expected a number from 0 to 600, not -1"},
      {{{"pooledAmount", 0}}, "components[0].pooledAmount: expected a whole number from 1 to 20, not 0"},
      {{{"MinPosition", 2}, {"MaxPosition", 1}}, "components[0].MaxPosition: expected a number from 2 to 100, not 1"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.fields.dump());
    json spawner = Spawner(1, 2, 2);
    for (auto& [k, v] : row.fields.items()) spawner["components"][0][k] = v;
    try {
      Build(spawner);
      ADD_FAILURE() << "accepted";
    } catch (const eng::ContentError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find("arenas/Test.json"), std::string::npos) << what;
      EXPECT_NE(what.find(row.expect), std::string::npos) << what;
    }
  }
}

// In a duel the enemies are nobody's side: a weapon felling one scores on neither fighter, and one
// dropping through a fall-out zone ends no round.
TEST_F(MatchScene, GraveyardGhoulsFallToEitherWeaponAndDecideNoRound) {
  constexpr int kGraveyardHill = 32;
  GameBegin* round = Round(kGraveyardHill);
  ASSERT_TRUE(round);
  StartPlay(round);
  std::vector<AISurvival*> ghouls = engine.FindObjectsOfType<AISurvival>(true);
  ASSERT_FALSE(ghouls.empty());
  auto up = [&] {
    for (AISurvival* g : ghouls)
      if (g->gameObject().activeInHierarchy() && g->up) return g;
    return static_cast<AISurvival*>(nullptr);
  };
  for (int i = 0; i < 50 * 10 && !up(); ++i) engine.RunFrames(1);
  AISurvival* ghoul = up();
  ASSERT_TRUE(ghoul) << "a ghoul is out within ten seconds";
  std::vector<barre*> bars = engine.FindObjectsOfType<barre>();
  ASSERT_EQ(bars.size(), 2u);
  auto health = [&] { return bars[0]->Hp + bars[1]->Hp; };
  float before = health();

  CollisionWeapon* weapon = nullptr;
  for (CollisionWeapon* w : engine.FindObjectsOfType<CollisionWeapon>())
    if (w->BlueObject && w->gameObject().CompareTag("arme")) weapon = w;
  ASSERT_TRUE(weapon);
  eng::Collision hit;
  hit.other = &ghoul->body->gameObject();
  hit.pointCount = 1;
  hit.points[0].point = ghoul->body->position();
  weapon->OnContactEnter(hit);
  eng::Collision struck;
  struck.other = &weapon->gameObject();
  for (skinad* part : ghoul->gameObject().GetComponentsInChildren<skinad>()) part->OnContactEnter(struck);
  EXPECT_FALSE(ghoul->up) << "felled by one weapon touch";
  EXPECT_FLOAT_EQ(health(), before) << "neither fighter scored or lost by it";

  // The next one out is dropped through the fall-out zone below the arena.
  for (int i = 0; i < 50 * 12 && !up(); ++i) engine.RunFrames(1);
  ghoul = up();
  ASSERT_TRUE(ghoul);
  ghoul->Place({0, -16});
  engine.RunFrames(25);
  EXPECT_EQ(manager->gameState, GameState::Playing) << "no round ends by an enemy's fall";
}

}  // namespace
