// The enemy spawner and its enemy in a duel, the binding hit and the crystal that hands it to a
// weapon, the station's alarm lights and the ground jet.
#include <cmath>

#include "../duel/MatchFixture.h"
#include "ArenaFixture.h"
#include "arena/ChargedCrystal.h"
#include "arena/Createrrain.h"
#include "arena/GareManager.h"
#include "arena/PropulseurPosition.h"
#include "arena/disemblr.h"
#include "arena/teleportable.h"
#include "duel/fighter/barre.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "survival/AISurvival.h"
#include "survival/SurvivalModule.h"
#include "survival/skinad.h"
#include "weapons/CollisionWeapon.h"

namespace {

using nlohmann::json;

// Builds the description of a fixed box tagged "sol". With no collider offset given, the box is
// centred on at, so a floor at y = -0.5 and 1 high has its top face at y = 0. Extra components
// passed in more follow the collider.
json Ground(const char* name, eng::Vec2 at, eng::Vec2 size, json more = json::array()) {
  json c = json::array({{{"type", "BoxCollider"}, {"size", {size.x, size.y}}}});
  for (auto& m : more) c.push_back(m);
  return {{"name", name}, {"tag", "sol"}, {"position", {at.x, at.y}}, {"components", c}};
}

// Starts put away, so a test that finds it active knows the code under test switched it on.
json Effect(const char* name) {
  return {{"name", name}, {"active", false}};
}

class SpawnerScene : public ArenaFixture {
 protected:
  // Test descriptions name components by their type string, so the survival types are registered
  // here, before a test body builds anything.
  SpawnerScene() { RegisterSurvivalComponents(); }

  // Both times are in seconds: first is the wait before the first spawn, every the gap between
  // later ones. The position bounds of -1 and 1 are the range the tests expect xpos to stay in.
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
  // Counts pool entries that are switched on; an empty entry adds 0.
  static int Up(const Createrrain& s) {
    int n = 0;
    for (auto& e : s.blocs) n += e && e->activeSelf();
    return n;
  }
};

TEST_F(SpawnerScene, ItPlacesItsPoolOneEnemyAnIntervalWithFreshHitPointsAndSkipsWhenAllAreUp) {
  Build(Ground("Floor", {0, -0.5f}, {60, 1}));
  auto* spawner = Build(Spawner(1, 2, 2))->GetComponent<Createrrain>();
  // Fatal on failure because blocs[0] is used below without a check.
  ASSERT_EQ(spawner->blocs.size(), 2u);
  EXPECT_EQ(Up(*spawner), 0) << "the pool is made put away";
  // Together with the 0.2 s that follow, this looks just before and just after the first spawn at
  // 1 s: 0.9 s shows nobody, 1.1 s shows one.
  engine.RunSeconds(0.9f);
  EXPECT_EQ(Up(*spawner), 0);
  engine.RunSeconds(0.2f);
  ASSERT_EQ(Up(*spawner), 1) << "the first one a second in";
  auto* first = spawner->blocs[0]->GetComponent<AISurvival>();
  // The level is cut to a whole number before 1 is added, so a level of 2.7 would give 3 hit
  // points.
  EXPECT_EQ(first->HP_Enemy_Survival, static_cast<int>(first->level) + 1);
  EXPECT_GE(spawner->xpos, -1);
  EXPECT_LE(spawner->xpos, 1);
  EXPECT_NEAR(first->body->position().x, spawner->xpos, 0.5f);
  // The clock goes from 1.1 s to 3.1 s, past the second spawn at 1 + 2 = 3 s.
  engine.RunSeconds(2);
  EXPECT_EQ(Up(*spawner), 2);
  // Runs to 7.1 s, so the spawns due at 5 s and 7 s both find no enemy put away.
  engine.RunSeconds(4);
  EXPECT_EQ(Up(*spawner), 2) << "a dry pool skips, it never grows";
  EXPECT_EQ(spawner->blocs.size(), 2u);
  EXPECT_GT(first->body->position().y, 0.5f) << "it stands on the floor";

  // A weapon fells it; it puts itself away and the next spawn brings it back whole.
  first->HP_Enemy_Survival = 0;
  // Hit points, the fall and the put-away state are all set by hand, so the spawn due at 9 s has
  // one free entry and has to restore each of them.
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
  // A pool of one and a gap of 100 s keep a single ghoul in the scene for the whole test.
  auto* spawner = Build(Spawner(0.1f, 100, 1))->GetComponent<Createrrain>();
  // The false flag makes player 1, whose health is bar1; true makes player 2, whose health is
  // bar2. Both start about 20 units from the spawn range.
  eng::GameObject* far = Part(false, {-20, 0.5f});
  eng::GameObject* near = Part(true, {20, 0.5f});
  // Frozen bodies neither fall nor get pushed, so the distance to a fighter changes through the
  // ghoul's movement or the SetPosition below.
  for (eng::GameObject* part : {far, near})
    part->GetComponent<eng::Rigidbody>()->SetConstraints(eng::RigidbodyConstraints::FreezeAll);
  engine.RunSeconds(3);
  auto* ghoul = spawner->blocs[0]->GetComponent<AISurvival>();
  ASSERT_TRUE(ghoul->gameObject().activeSelf());
  EXPECT_NEAR(ghoul->body->position().x, spawner->xpos, 1.5f) << "nobody within sight: it stays";
  EXPECT_FLOAT_EQ(bar1->Hp, 1);
  EXPECT_FLOAT_EQ(bar2->Hp, 1);

  // Placed relative to where the ghoul actually is, since its spawn x is not fixed. Player 1 stays
  // at x = -20, which makes it the control for the sight range.
  near->transform().SetPosition({ghoul->body->position().x + 3.5f, 0.5f});
  engine.RunSeconds(4);
  EXPECT_LT(bar2->Hp, 1) << "player 2, within sight, is bitten";
  EXPECT_FLOAT_EQ(bar1->Hp, 1) << "player 1 is out of its sight";
}

// A stand-in fighter of three weightless bodies on its side's layer: a torso, a limb held in place on
// both axes, and a marked (teleportable) one.
json Stickman(bool playerTwo, float x) {
  // The layer is the side: disemblr has to tell its own fighter's bodies from the other's, and
  // each part carries it.
  int layer = playerTwo ? WeaponLayers::RedBody : WeaponLayers::BlueBody;
  // Without gravity the parts hang where they are put, so the scene needs no floor. The locks
  // value is each body's starting constraint, which the binding adds to and the release takes
  // from.
  auto part = [&](const char* name, float y, const char* locks, bool marked) {
    json comps = {{{"type", "Rigidbody"}, {"gravityScale", 0}, {"constraints", locks}},
                  {{"type", "CircleCollider"}, {"radius", 0.3}}};
    if (marked) comps.push_back({{"type", "teleportable"}});
    return json{{"name", name}, {"layer", layer}, {"position", {x, y}}, {"components", comps}};
  };
  return {
      {"name", playerTwo ? "Perso 2" : "Perso"},
      {"children",
       {part("Corps", 3, "None", false), part("Pinned", 2, "FreezePosition", false), part("Marked", 1, "None", true)}}};
}

// Looks the part up by name without a null check, so it must be one of the names Stickman gives
// its children.
eng::RigidbodyConstraints Locks(eng::GameObject* fighter, const char* part) {
  return fighter->FindChild(part)->GetComponent<eng::Rigidbody>()->constraints();
}

// The effect path is relative to the spark, so whoever builds one must give it a sibling called
// "Binding". The layer decides whose weapon the spark counts as.
json Spark(const char* name, int layer) {
  return {{"name", name},
          {"layer", layer},
          {"active", false},
          {"components",
           {{{"type", "Rigidbody"}, {"bodyType", "Kinematic"}},
            {{"type", "CircleCollider"}, {"radius", 0.5}, {"isTrigger", true}},
            {{"type", "disemblr"}, {"EffetLier", "../Binding"}}}}};
}

using C = eng::RigidbodyConstraints;

TEST_F(SpawnerScene, ABindingHitStiffensTheOtherFighterFor15SecondsAndCannotBindAgainMeanwhile) {
  eng::GameObject* root =
      Build({{"name", "Crystal"}, {"children", {Spark("Spark", WeaponLayers::BlueWeapon), Effect("Binding")}}});
  eng::GameObject* sparkObject = root->FindChild("Spark");
  sparkObject->SetActive(true);
  auto* bind = sparkObject->GetComponent<disemblr>();
  // With the crystal at the origin, the nearest part is blue's Marked at distance 1, beyond the
  // radii 0.5 + 0.3 = 0.8. The physics step therefore adds no touch of its own to those delivered
  // by hand.
  eng::GameObject* blue = Build(Stickman(false, 0));
  eng::GameObject* red = Build(Stickman(true, 5));
  eng::Collision own;
  own.other = blue->FindChild("Corps");
  bind->OnTriggerEnter(own);
  EXPECT_FALSE(bind->Eletric) << "its own fighter's body is not bound";

  eng::Collision touch;
  touch.other = red->FindChild("Corps");
  bind->OnTriggerEnter(touch);
  ASSERT_TRUE(bind->Eletric);
  // The hit lands on a child body, yet the binding is held against the fighter's root, which is
  // how the other parts get locked too.
  EXPECT_EQ(bind->ParentStick.get(), red);
  EXPECT_TRUE(root->FindChild("Binding")->activeSelf()) << "the binding effect shows";
  EXPECT_EQ(Locks(red, "Corps"), C::FreezeRotation);
  // The rotation lock is added to what a body already had: FreezePosition plus FreezeRotation
  // gives FreezeAll.
  EXPECT_EQ(Locks(red, "Pinned"), C::FreezeAll);
  EXPECT_EQ(Locks(red, "Marked"), C::None) << "teleportable bodies are left alone";
  EXPECT_EQ(Locks(blue, "Corps"), C::None);
  // Unlocking the torso by hand makes a second binding visible, because it would set
  // FreezeRotation again.
  red->FindChild("Corps")->GetComponent<eng::Rigidbody>()->SetConstraints(C::None);
  bind->OnTriggerEnter(touch);
  EXPECT_EQ(Locks(red, "Corps"), C::None) << "no second binding while one runs";

  // Puts the lock back so the release has something to remove; otherwise the later check for None
  // would pass without any release.
  red->FindChild("Corps")->GetComponent<eng::Rigidbody>()->SetConstraints(C::FreezeRotation);
  // Steps are 0.02 s long, so 75 of them make 1.5 s. Checking after 74 and again after 75 pins the
  // release to the exact step.
  engine.RunFrames(74);
  EXPECT_TRUE(bind->Eletric) << "still bound after 74 steps";
  engine.RunFrames(1);
  EXPECT_FALSE(bind->Eletric) << "released 1.5 s after the hit";
  EXPECT_EQ(Locks(red, "Corps"), C::None);
  EXPECT_EQ(Locks(red, "Pinned"), C::FreezeAll) << "held in place on both axes, it keeps its rotation lock";
}

TEST_F(SpawnerScene, AWeaponSwungThroughACrystalCarriesItsSideSparkAlongUntilItRunsOut) {
  eng::GameObject* crystal = Build(
      {{"name", "Crystal"},
       {"components",
        {{{"type", "ChargedCrystal"}, {"chargeBlue", "Spark Blue"}, {"chargeRed", "Spark Red"}, {"chargeTime", 1}}}},
       {"children",
        {Spark("Spark Blue", WeaponLayers::BlueWeapon), Spark("Spark Red", WeaponLayers::RedWeapon),
         Effect("Binding")}}});
  // The tag makes it a weapon to the crystal, and its layer picks which of the two sparks it
  // takes.
  eng::GameObject* blade = Build({{"name", "Blade"},
                                  {"tag", "arme"},
                                  {"layer", WeaponLayers::BlueWeapon},
                                  {"position", {0.5, 0}},
                                  {"components", {{{"type", "Rigidbody"}, {"gravityScale", 0}}}}});
  eng::GameObject* blue = crystal->FindChild("Spark Blue");
  eng::GameObject* red = crystal->FindChild("Spark Red");
  eng::Collision scenery;
  // The rock is tagged "sol" rather than "arme", so neither spark may light.
  scenery.other = Build(Ground("Rock", {0, 0}, {1, 1}));
  crystal->GetComponent<ChargedCrystal>()->OnTriggerEnter(scenery);
  EXPECT_FALSE(blue->activeSelf() || red->activeSelf()) << "only weapons take a spark";

  eng::Collision swing;
  swing.other = blade;
  crystal->GetComponent<ChargedCrystal>()->OnTriggerEnter(swing);
  ASSERT_TRUE(blue->activeSelf());
  EXPECT_FALSE(red->activeSelf());
  blade->GetComponent<eng::Rigidbody>()->SetVelocity({5, 0});
  // Ten steps at speed 5 carry the blade about 5 * 10 * 0.02 = 1 unit, from 0.5 to 1.5. The 0.15
  // tolerance allows a lag of one 0.1 step, and the 0.9 bound rules out a spark left at the
  // crystal.
  engine.RunFrames(10);
  EXPECT_NEAR(blue->transform().Position().x, blade->transform().Position().x, 0.15f) << "it rides the blade";
  EXPECT_GT(blue->transform().Position().x, 0.9f);
  // Brings the total to 1.2 s, past the charge time of 1 s.
  engine.RunSeconds(1);
  EXPECT_FALSE(blue->activeSelf()) << "spent after its time";
}

TEST_F(SpawnerScene, AStationLightIsRedWhileItsTrainIsWithin80UnitsAndDimGreenFarther) {
  eng::GameObject* station = Build({{"name", "Station"},
                                    {"components",
                                     {{{"type", "GareManager"},
                                       {"Train1", "Express"},
                                       {"Train2", "Local"},
                                       {"AlarmeHaut", "High"},
                                       {"AlarmeBas", "Low"}}}},
                                    {"children",
                                     {{{"name", "Express"}},
                                      {{"name", "Local"}},
                                      {{"name", "High"}, {"components", {{{"type", "SpriteRenderer"}}}}},
                                      {{"name", "Low"}, {"components", {{{"type", "SpriteRenderer"}}}}}}}});
  const eng::Color red{1, 0, 0, 0.3f}, green{0, 0.2f, 0, 0.3f};
  // The high light follows the express and the low light the local, so each row tests two
  // distances at once.
  struct Row {
    float express, local;
    eng::Color high, low;
  };
  // The limit itself still counts as near, on either side: -80 is red and 80.5 is green. Distance
  // is taken along x alone, since the express at (-80, 14) is about 81.2 units away in a straight
  // line and still red.
  for (const Row& row : {Row{0, 200, red, green}, Row{-80, 80.5f, red, green}, Row{-120, -30, green, red}}) {
    SCOPED_TRACE(std::to_string(row.express) + ", " + std::to_string(row.local));
    station->FindChild("Express")->transform().SetPosition({row.express, 14});
    station->FindChild("Local")->transform().SetPosition({row.local, 1});
    engine.RunFrames(1);
    EXPECT_EQ(station->FindChild("High")->GetComponent<eng::SpriteRenderer>()->color, row.high);
    EXPECT_EQ(station->FindChild("Low")->GetComponent<eng::SpriteRenderer>()->color, row.low);
  }
}

TEST_F(SpawnerScene, AGroundJetClimbsOutOfTheGroundInHalfUnitStepsOnlyInItsFirst200Steps) {
  // The slab spans y = -5 to 0, so the jet below starts inside it.
  Build(Ground("Floor", {0, -2.5f}, {20, 5}));
  json jet = {{"name", "Jet"},
              {"position", {0, -3.5}},
              {"components",
               {{{"type", "Rigidbody"}, {"gravityScale", 0}, {"constraints", "FreezeAll"}},
                {{"type", "BoxCollider"}, {"size", {1.4, 6}}, {"offset", {0, 3}}, {"isTrigger", true}},
                {{"type", "PropulseurPosition"}}}}};
  eng::GameObject* climber = Build(jet);
  engine.RunFrames(30);
  float top = climber->transform().Position().y;
  EXPECT_GE(top, 0) << "its zone's foot has cleared the ground";
  EXPECT_LE(top, 1.01f) << "and it stopped there";
  EXPECT_FLOAT_EQ(std::fmod(top + 3.5f, 0.5f), 0) << "in steps of 0.5";
  // The jet is now 130 steps old, still within its 200, so it holds still because it is clear and
  // not because its time is up.
  engine.RunFrames(100);
  EXPECT_FLOAT_EQ(climber->transform().Position().y, top);

  jet["name"] = "Late Jet";
  eng::GameObject* late = Build(jet);
  engine.RunFrames(1);
  // Zeroing time ends the climb at once instead of running 200 steps. The frame before it may
  // already have lifted the jet a little, which the bound of -2 leaves room for.
  late->GetComponent<PropulseurPosition>()->time = 0;
  engine.RunFrames(30);
  EXPECT_LT(late->transform().Position().y, -2) << "past its climbing time it stays where it is";
}

// In a duel the enemies are nobody's side: a weapon felling one scores on neither fighter, and one
// dropping through a fall-out zone ends no round.
TEST_F(MatchScene, GraveyardGhoulsFallToEitherWeaponAndDecideNoRound) {
  constexpr int kGraveyardHill = 32;
  GameBegin* round = Round(kGraveyardHill);
  ASSERT_TRUE(round);
  StartPlay(round);
  // Inactive objects are included, because the ghouls are still put away in their pool at this
  // point.
  std::vector<AISurvival*> ghouls = engine.FindObjectsOfType<AISurvival>(true);
  ASSERT_FALSE(ghouls.empty());
  // Finds the first ghoul that is both in the scene and standing; a felled one can still be
  // active, so both conditions are needed.
  auto up = [&] {
    for (AISurvival* g : ghouls)
      if (g->gameObject().activeInHierarchy() && g->up) return g;
    // The cast gives both returns the same type, which a lambda without a declared return type
    // requires.
    return static_cast<AISurvival*>(nullptr);
  };
  // At 50 steps a second this waits at most ten seconds and stops as soon as a ghoul is out.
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
  // The touch is delivered by hand to both sides, as a real contact would be: first to the weapon
  // with the ghoul as the other, then to each of the ghoul's skinad parts with the weapon as the
  // other.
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
  // Half a second, time for the fall-out zone to notice the ghoul.
  engine.RunFrames(25);
  EXPECT_EQ(manager->gameState, GameState::Playing) << "no round ends by an enemy's fall";
}

}  // namespace
