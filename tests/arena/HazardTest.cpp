// Arena objects in small scenes: platforms on a track, crumbling and breakable blocks, traps, the
// countdown bomb, the laser gate, meteor rain, slow motion, and the content checks on their values.
#include <cmath>

#include "ArenaFixture.h"
#include "arena/BlockDes.h"
#include "arena/BlockMove.h"
#include "arena/LazeController.h"
#include "arena/TimeBomb.h"
#include "arena/TimerManager.h"
#include "arena/Trap.h"
#include "arena/chutebloc.h"
#include "platform/core/ContentError.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/StateHash.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"
#include "weapons/special/MeteoreApparition.h"

namespace {

using nlohmann::json;

// Template data for an object with a box collider. The collider comes first and `more` is appended
// behind it, so extra components keep the order they were given in.
json Box(const char* name, eng::Vec2 at, eng::Vec2 size, json more = json::array()) {
  // Spelled as an array so that a single component still makes a list the loop can append to.
  json c = json::array({{{"type", "BoxCollider"}, {"size", {size.x, size.y}}}});
  for (auto& m : more) c.push_back(m);
  return {{"name", name}, {"position", {at.x, at.y}}, {"components", c}};
}

// A blast stand-in: an inactive object the hazard moves and switches on.
json Blast(const char* name) {
  return {{"name", name}, {"active", false}};
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class HazardScene : public ArenaFixture {};

TEST_F(HazardScene, ATrackPlatformGoesToItsFirstEndThenShuttlesBetweenBothForever) {
  // The track must give the same path whether it moves a kinematic body or an object that has no
  // body at all.
  for (bool kinematic : {true, false}) {
    SCOPED_TRACE(kinematic ? "kinematic body" : "no body");
    json move = {{"type", "BlockMove"}, {"typeMove", "LeftRight"}, {"pos1", 4},
                 {"pos2", -4},          {"firstTime", 1},          {"loopTime", 2}};
    json comps = json::array({move});
    if (kinematic) comps.push_back({{"type", "Rigidbody"}, {"bodyType", "Kinematic"}});
    eng::GameObject* p = Build(Box("Ferry", {0, 3}, {3, 0.7f}, comps));
    auto* track = p->GetComponent<BlockMove>();
    // (steps since creation, x): 1 s to pos1, then 2 s legs to pos2 and back.
    const std::pair<int, float> rows[] = {{25, 2}, {50, 4}, {100, 0}, {150, -4}, {200, 0}, {250, 4}, {350, -4}};
    // The rows hold steps since creation, so each turn runs only the difference: 25, 25, 50, 50
    // and so on. At 0.02 s a step, step 25 is 0.5 s, half of the first leg, hence x = 2.
    int done = 0;
    for (auto [step, x] : rows) {
      engine.RunFrames(step - done);
      done = step;
      EXPECT_NEAR(p->transform().Position().x, x, 0.02f) << "step " << step;
      EXPECT_FLOAT_EQ(p->transform().Position().y, 3) << "a LeftRight track keeps its height";
    }
    engine.RunFrames(1);  // the leg's last step: float step lengths sum a hair short of 7 s
    // The ends are reached at steps 50, 150, 250 and 350, which makes four legs.
    EXPECT_EQ(track->legs(), 4);
    engine.Destroy(p);
    engine.RunFrames(1);
  }
}

TEST_F(HazardScene, ARiderIsCarriedByAKinematicTrackPlatform) {
  Build(Box("Lift", {0, 0}, {6, 0.5f},
            {{{"type", "Rigidbody"}, {"bodyType", "Kinematic"}},
             {{"type", "BlockMove"},
              {"typeMove", "LeftRight"},
              {"pos1", 5},
              {"pos2", -5},
              {"firstTime", 2},
              {"loopTime", 4}}}));
  // The lift's top is at 0.25 and so is the rider's underside (0.75 - 0.5), so it starts out
  // standing on the lift instead of falling onto it.
  eng::GameObject* rider = Build(Box("Rider", {0, 0.75f}, {1, 1}, {{{"type", "Rigidbody"}}}));
  // 100 steps are 2 s, the whole first leg, so the lift is at x = 5. The rider may lag by up to
  // 1.5 for slipping.
  engine.RunFrames(100);
  EXPECT_GT(rider->transform().Position().x, 3.5f) << "friction carries what stands on the platform";
}

TEST_F(HazardScene, ACrumblingBlockTouchedTwiceVanishesOnce351StepsAfterTheFirstTouch) {
  eng::GameObject* block = Build(Box("Thin Ice", {0, 0}, {3, 0.6f}, {{{"type", "chutebloc"}}}));
  auto* crumble = block->GetComponent<chutebloc>();
  // The bounciness of 0.9 throws the ball up again, so it touches the block more than once while
  // the block crumbles. Those later touches are the point of the test.
  Build(Box("Ball", {0, 1.5f}, {0.5f, 0.5f},
            {{{"type", "Rigidbody"}}, {{"type", "BoxCollider"}, {"size", {0.5, 0.5}}, {"bounciness", 0.9}}}));
  // The block's time rising above zero marks the first touch. The limit of 100 steps ends the
  // search if the ball misses.
  int touched = -1;
  for (int step = 0; step < 100 && touched < 0; ++step) {
    engine.RunFrames(1);
    if (crumble->time > 0) touched = step;
  }
  ASSERT_GE(touched, 0) << "the ball never landed";
  float last = crumble->time;
  int steps = 0;
  // The limit of 400 ends the loop if the block never vanishes. The step in which it vanishes is
  // counted, but its time is not compared, since the countdown is over by then.
  while (block->activeSelf() && steps < 400) {
    engine.RunFrames(1);
    ++steps;
    if (block->activeSelf()) {
      EXPECT_LT(crumble->time, last) << "a later bounce restarted it at step " << steps;
      last = crumble->time;
    }
  }
  EXPECT_EQ(steps, 351);
  EXPECT_LT(block->transform().localScale().x, 0.02f);
}

TEST_F(HazardScene, ABreakableBlockLosesStrengthOnlyToWeaponsAndVanishesAtThe17thHit) {
  eng::GameObject* crate = Build(Box("Crate", {0, 0}, {1, 1}, {{{"type", "BlockDes"}}, {{"type", "SpriteRenderer"}}}));
  auto* block = crate->GetComponent<BlockDes>();
  auto* look = crate->GetComponent<eng::SpriteRenderer>();
  eng::GameObject* blade = Build({{"name", "Blade"}, {"tag", "arme"}});
  eng::GameObject* foot = Build({{"name", "Pied"}, {"tag", "membre"}});
  // The contacts are made by hand with just the other object filled in, and passed straight to
  // OnContactEnter. No physics step runs, so the number of hits is exact.
  eng::Collision byBlade, byFoot;
  byBlade.other = blade;
  byFoot.other = foot;
  // The second round starts from the block as it was put away and switched on again, so strength
  // left over from the first life would fail it.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "first life" : "after reactivation");
    for (int i = 0; i < 5; ++i) block->OnContactEnter(byFoot);
    EXPECT_FLOAT_EQ(block->Hp, 1) << "only weapons break it";
    for (int hit = 1; hit <= 16; ++hit) block->OnContactEnter(byBlade);
    EXPECT_TRUE(crate->activeSelf());
    // Sixteen hits at 0.06 each leave 1 - 0.96 = 0.04, so the next one takes the strength below
    // zero.
    EXPECT_NEAR(block->Hp, 0.04f, 1e-4f);
    EXPECT_NEAR(look->color.r, 0.04f, 1e-4f) << "it darkens with its strength";
    EXPECT_FLOAT_EQ(look->color.a, 1);
    block->OnContactEnter(byBlade);
    EXPECT_FALSE(crate->activeSelf()) << "the 17th hit breaks it";
    EXPECT_FLOAT_EQ(block->Hp, 1);
    EXPECT_EQ(look->color, eng::Color{}) << "put away whole and white";
    crate->SetActive(true);
  }
}

TEST_F(HazardScene, ATrapGoesOffInTheThirdStepAfterAFighterTouchesItAndIgnoresScenery) {
  // The blast is a sibling of the trap, reached by '../Trap Blast'. A blast inside the trap is
  // refused when the template is built, as the table of bad values below shows.
  json scene = {
      {"name", "Hazards"},
      {"children",
       {Box("Trap", {2, 0}, {1.4f, 0.24f},
            {{{"type", "Trap"}, {"piege", "Look"}, {"ColorGrenade", "#FF0000"}, {"Explose", "../Trap Blast"}}}),
        Blast("Trap Blast")}}};
  // Box makes no children, so the sprite that `piege` names is added afterwards. Index 0 is the
  // trap, which therefore has to stay first in the list.
  scene["children"][0]["children"] = {{{"name", "Look"}, {"components", {{{"type", "SpriteRenderer"}}}}}};
  eng::GameObject* root = Build(scene);
  eng::GameObject* trap = root->FindChild("Trap");
  eng::GameObject* blastObject = root->FindChild("Trap Blast");
  auto* t = trap->GetComponent<Trap>();

  // Scenery landing on it does nothing.
  Build(Box("Rock", {2.5f, 1}, {0.5f, 0.5f}, {{{"type", "Rigidbody"}}}));
  // The rock's underside starts at 0.75 and the trap's top is at 0.12. A fall of 0.63 takes about
  // 0.36 s, or 18 steps, so 80 steps leave it plenty of time to land and rest.
  engine.RunFrames(80);
  EXPECT_FALSE(t->Etat);
  EXPECT_TRUE(trap->activeSelf());

  // The gravity scale of 1 matters: Part's default is 0, which would leave the circle hanging
  // above the trap.
  Part(false, {1.6f, 1.2f}, 1);
  int touched = -1;
  for (int step = 0; step < 100 && touched < 0; ++step) {
    engine.RunFrames(1);
    if (t->Etat) touched = step;
  }
  ASSERT_GE(touched, 0);
  EXPECT_EQ(trap->FindChild("Look")->GetComponent<eng::SpriteRenderer>()->color, eng::Color::Hex(0xFF0000));
  // The step that saw the touch is not counted: the trap still stands after two more steps and is
  // gone after the third.
  engine.RunFrames(2);
  EXPECT_TRUE(trap->activeSelf());
  EXPECT_FALSE(blastObject->activeSelf());
  engine.RunFrames(1);
  EXPECT_FALSE(trap->activeSelf());
  ASSERT_TRUE(blastObject->activeSelf());
  // The blast was built without a position, so finding it at (2, 0) shows that the trap moved it
  // to its own place.
  EXPECT_NEAR(blastObject->transform().Position().x, 2, 1e-4f);
  EXPECT_NEAR(blastObject->transform().Position().y, 0, 1e-4f);
  trap->SetActive(true);
  EXPECT_FALSE(t->Etat) << "armed again when put back";
  EXPECT_EQ(trap->FindChild("Look")->GetComponent<eng::SpriteRenderer>()->color, eng::Color{});
}

// A bomb with a label, its blast beside it and a floor to rest on, plus the object that marks the
// end of a round. The pointers are looked up once in SetUp and belong to the engine, so tests must
// not delete them.
class BombScene : public ArenaFixture {
 protected:
  void SetUp() override {
    json scene = {{"name", "Hazards"},
                  {"children",
                   {{{"name", "Time Bomb"},
                     {"position", {3, 0.5}},
                     {"components",
                      {{{"type", "Rigidbody"}},
                       {{"type", "CircleCollider"}, {"radius", 0.5}},
                       {{"type", "SpriteRenderer"}},
                       {{"type", "TimeBomb"}, {"Explosion", "../Bomb Blast"}, {"TimeBombe", "Label"}}}},
                     {"children", {{{"name", "Label"}, {"components", {{{"type", "WorldText"}}}}}}}},
                    {{"name", "Bomb Blast"},
                     {"active", false},
                     {"components", {{{"type", "DestroyInTime"}, {"timeToDesactive", 10}}}}},
                    Box("Floor", {0, -0.5f}, {20, 1})}}};
    eng::GameObject* root = Build(scene);
    // Built inactive, meaning the round is still on; a test switches it on to stand for the
    // round's end.
    end = Build({{"name", "EndMessage"}, {"active", false}});
    bombObject = root->FindChild("Time Bomb");
    blast = root->FindChild("Bomb Blast");
    bomb = bombObject->GetComponent<TimeBomb>();
    label = bombObject->FindChild("Label")->GetComponent<eng::WorldText>();
  }
  eng::GameObject* end = nullptr;
  eng::GameObject* bombObject = nullptr;
  eng::GameObject* blast = nullptr;
  TimeBomb* bomb = nullptr;
  eng::WorldText* label = nullptr;
};

TEST_F(BombScene, ItCountsDownFromItsDrawnTimeAndGoesOffOnceAtThatManySecondsAndATenth) {
  EXPECT_GE(bomb->timeToActivate, 25);
  EXPECT_LE(bomb->timeToActivate, 29);
  // The drawn time can be anything from 25 to 29, so it is overwritten to make the times below
  // exact.
  bomb->timeToActivate = 25;
  engine.RunSeconds(0.1);
  // The label shows whole seconds, cut down and not rounded: 25 - 0.1 = 24.9 gives 24, and after
  // 12.1 s the remaining 12.9 gives 12.
  EXPECT_EQ(label->text, "24");
  engine.RunSeconds(12);
  EXPECT_EQ(label->text, "12");
  engine.RunSeconds(12.9);  // 25.0 s
  EXPECT_EQ(label->text, "0");
  EXPECT_FALSE(blast->activeSelf());
  engine.RunSeconds(0.1);  // 25.1 s
  ASSERT_TRUE(blast->activeSelf());
  EXPECT_NEAR(blast->transform().Position().x, bombObject->transform().Position().x, 1e-4f);
  EXPECT_TRUE(bomb->wentOff());
  EXPECT_EQ(label->text, "");
  // The bomb object itself is not removed: it is hidden and frozen in place, so its clock can go
  // on running.
  EXPECT_FALSE(bombObject->GetComponent<eng::SpriteRenderer>()->enabled());
  EXPECT_EQ(bombObject->GetComponent<eng::Rigidbody>()->constraints(), eng::RigidbodyConstraints::FreezeAll);
  engine.RunSeconds(5);
  // The blast puts itself away through its DestroyInTime, so finding it inactive means the bomb
  // has not switched it on a second time.
  EXPECT_FALSE(blast->activeSelf()) << "a spent bomb stays spent while its clock keeps checking";
}

TEST_F(BombScene, AfterTheRoundsEndItOnlyFreezesAndHides) {
  bomb->timeToActivate = 25;
  end->SetActive(true);
  // 25.2 s is just past the 25.1 s at which the bomb would otherwise have gone off.
  engine.RunSeconds(25.2);
  EXPECT_FALSE(blast->activeSelf());
  EXPECT_FALSE(bombObject->GetComponent<eng::SpriteRenderer>()->enabled());
  EXPECT_EQ(bombObject->GetComponent<eng::Rigidbody>()->constraints(), eng::RigidbodyConstraints::FreezeAll);
}

TEST_F(HazardScene, ALaserGateIsOnTwoSecondsOffFiveAndItsBeamHurtsAFighterInIt) {
  AddBars();
  json gate = {{"name", "Laser Gate"},
               {"components", {{{"type", "LazeController"}, {"laze", "Beam"}}}},
               {"children",
                {{{"name", "Beam"},
                  {"position", {0, 3}},
                  {"components",
                   {{{"type", "BoxCollider"}, {"size", {0.3, 6}}, {"isTrigger", true}},
                    {{"type", "HazardDamage"}, {"DAMAGE", 0.12}, {"lockSteps", 25}}}}}}}};
  // One cycle lasts 7 s: lit from 0 to 2, dark until 7, lit until 9, dark until 14. Each row
  // samples shortly before or after a change. The last, at 14.1 s, leaves the beam lit for about
  // 1.9 s more, which the part below needs.
  eng::GameObject* beam = Build(gate)->FindChild("Beam");
  // Seconds since creation -> beam on.
  const std::pair<double, bool> rows[] = {{0.5, true}, {1.9, true},  {2.1, false}, {6.9, false},
                                          {7.1, true}, {9.1, false}, {14.1, true}};
  double at = 0;
  for (auto [t, on] : rows) {
    engine.RunSeconds(t - at);
    at = t;
    EXPECT_EQ(beam->activeSelf(), on) << t << " s";
  }
  // A fighter part walks into the lit beam: hurt once per lock-out, by DAMAGE over the torso's 1.5.
  Part(true, {3, 3})->GetComponent<eng::Rigidbody>()->SetVelocity({-10, 0});
  // At 10 units a second the circle of radius 0.4 reaches the beam's edge at 0.15 after about 0.25
  // s and has left it after about 0.36 s. That is far less than the lock-out of 25 steps (0.5 s),
  // so exactly one hit is expected, leaving 1 - 0.08 = 0.92.
  engine.RunSeconds(0.6);
  EXPECT_NEAR(bar2->Hp, 1 - 0.12f / 1.5f, 1e-4f);
  EXPECT_FLOAT_EQ(bar1->Hp, 1) << "the other fighter is untouched";
}

// An arena's meteor rain: the spawner with its pool of three of the arena meteors.
json Rain(float x, float every, float height) {
  // The spawner names its pool by child name, so the names here and in `blocs` have to match. The
  // meteors start inactive, which is how Falling tells a waiting one from one in the air.
  json children = json::array();
  for (const char* n : {"Meteor 1", "Meteor 2", "Meteor 3"})
    children.push_back({{"template", "arenas/hazards/Meteor.json"}, {"name", n}, {"active", false}});
  return {{"name", "Meteor Rain"},
          {"position", {x, 0}},
          {"components",
           {{{"type", "MeteoreApparition"},
             {"fireTime", every},
             {"MinPosition", -5},
             {"MaxPosition", 5},
             {"height", height},
             {"Enable", true},
             {"blocs", {"Meteor 1", "Meteor 2", "Meteor 3"}}}}},
          {"children", children}};
}

// Counts the pool's active members; each true adds one.
int Falling(const MeteoreApparition& rain) {
  int n = 0;
  for (const auto& m : rain.blocs.elements()) n += m->activeSelf();
  return n;
}

TEST_F(HazardScene, AnArenaMeteorRainDropsOneMeteorPerIntervalThatBurnsOutBeforeTheNext) {
  eng::GameObject* rainObject = Build(Rain(2, 10, 20));
  auto* rain = rainObject->GetComponent<MeteoreApparition>();
  ASSERT_EQ(rain->blocs.elements().size(), 3u);
  // The first meteor waits a full interval of 10 s: none at 9.9 s, one at 10.1 s.
  engine.RunSeconds(9.9);
  EXPECT_EQ(Falling(*rain), 0);
  engine.RunSeconds(0.2);
  ASSERT_EQ(Falling(*rain), 1);
  eng::GameObject* first = nullptr;
  for (const auto& m : rain->blocs.elements())
    if (m->activeSelf()) first = m.get();
  // xpos is an offset from the spawner, which stands at x = 2, so a drop lands anywhere between -3
  // and 7.
  EXPECT_NEAR(first->transform().Position().x, 2 + rain->xpos, 1e-3f);
  EXPECT_GT(first->transform().Position().y, 19) << "falls in from its height";
  EXPECT_GE(rain->xpos, -5);
  EXPECT_LE(rain->xpos, 5);
  // A meteor burns out 3.8 s after it appears, long before the next one.
  engine.RunSeconds(3.9);
  EXPECT_EQ(Falling(*rain), 0);
  // The loop starts at 14.0 s. Each turn adds 6.2 + 3.8 = 10 s, so the counts fall at 20.2, 30.2,
  // 40.2 and 50.2 s, just after a drop. Five drops from a pool of three also show that burnt-out
  // meteors are used again.
  for (int drop = 2; drop <= 5; ++drop) {
    engine.RunSeconds(6.2);
    EXPECT_EQ(Falling(*rain), 1) << "drop " << drop;
    engine.RunSeconds(3.8);
  }
  rain->Enable = false;
  // 20 s would hold two more drops if the rain were still on.
  engine.RunSeconds(20);
  EXPECT_EQ(Falling(*rain), 0) << "no rain while disabled";
}

TEST_F(HazardScene, SlowMotionShortensTheStepAndClimbsBackToNormalWithin19RealSeconds) {
  TimerManager* timer = TimerManager::Instance();
  timer->SlowMotion();
  // The step length is worked out as a frame runs, so one frame has to pass before the new scale
  // can be seen.
  engine.RunFrames(1);
  EXPECT_TRUE(timer->isSlowMotion);
  EXPECT_NEAR(engine.time.stepDeltaTime, 0.02f * 0.05f, 1e-6f) << "the step starts at 5 % of 0.02 s";
  // 0.95 of scale climbs back at 0.5 per real second: 1.9 s, 95 frames.
  engine.RunFrames(93);
  EXPECT_TRUE(timer->isSlowMotion);
  EXPECT_LT(engine.time.timeScale, 1);
  engine.RunFrames(2);
  EXPECT_FALSE(timer->isSlowMotion);
  EXPECT_FLOAT_EQ(engine.time.timeScale, 1);
  // The step length follows the scale a frame later, so it is checked after one more frame.
  engine.RunFrames(1);
  EXPECT_FLOAT_EQ(engine.time.stepDeltaTime, 0.02f);
}

// The same seeded scene, slowed down halfway, lands every body in the same place.
struct SlowMotionRun : ArenaFixture {
  // TestBody is pure virtual in gtest's Test class. Without this override the struct could not be
  // created by hand, outside a TEST macro.
  void TestBody() override {}
  uint64_t Hash() {
    // Seeded before anything is built, so that each random draw, from the first on, is the same in
    // both runs.
    engine.random.Seed(7);
    Build(Box("Floor", {0, -0.5f}, {40, 1}));
    Build(Rain(0, 0.5f, 8));
    // 60 frames are 1.2 s, and the rain drops every 0.5 s, so slow motion begins with meteors
    // already in play.
    engine.RunFrames(60);
    TimerManager::Instance()->SlowMotion();
    engine.RunFrames(300);
    return eng::StateHash(engine);
  }
};

TEST(SlowMotionDeterminism, TheSameSeedGivesTheSameRunWithSlowMotionOn) {
  // Each call makes its own fixture and engine. The first is destroyed at the end of this
  // statement, so its engine is shut down before the second starts.
  uint64_t first = SlowMotionRun().Hash();
  EXPECT_EQ(first, SlowMotionRun().Hash());
}

// Out-of-range values stop start-up with the file, the path and the value.
TEST_F(HazardScene, ValuesOutOfRangeNameTheArenaFilePathAndValue) {
  struct Row {
    json component;
    const char* expect;
  };
  // Each row is a single component, hence components[0] throughout. Some rows leave a required
  // path out and others give a bad value. A limit can also depend on another field: with
  // MinPosition 2, MaxPosition has to be at least 2, so 1 is refused.
  const Row rows[] = {
      {{{"type", "BlockMove"}, {"loopTime", 0}}, "components[0].loopTime: expected a number from 0.02 to 600, not 0"},
      {{{"type", "BlockMove"}, {"typeMove", "Sideways"}}, "components[0].typeMove: expected UpDown or LeftRight"},
      {{{"type", "MovibleObject"}, {"time1Max", 2.5}},
       "components[0].time1Max: expected a whole number from 1 to 100000, not 2.5"},
      {{{"type", "HazardDamage"}, {"DAMAGE", -0.1}}, "components[0].DAMAGE: expected a number from 0 to 1, not -0.1"},
      {{{"type", "Trap"}}, "components[0].Explose: the path of the trap's blast object"},
      {{{"type", "Trap"}, {"Explose", "."}}, "components[0].Explose: a blast outside the trap"},
      {{{"type", "LazeController"}, {"laze", "."}, {"timeHide", 0}}, "components[0].timeHide: expected a number"},
      {{{"type", "LazeController"}}, "components[0].laze"},
      {{{"type", "TimeBomb"}}, "components[0].Explosion"},
      {{{"type", "GroundRung"}, {"time", 0}}, "components[0].time: expected a number from 0.02 to 600, not 0"},
      {{{"type", "Parralax"}, {"AdaptColor", true}}, "components[0].Background: the name of the scene's line"},
      {{{"type", "Parralax"}, {"Speed", -900}}, "components[0].Speed: expected a number from -500 to 500, not -900"},
      {{{"type", "suiveur"}, {"prefDev", true}}, "components[0].Joueur: the path of the object followed"},
      {{{"type", "MontagneApp"}, {"MontagneCollision", "."}}, "components[0].Montagne: the path of the rock placed"},
      {{{"type", "appTimeOrCol"}, {"ObjectApparaitre", "."}},
       "components[0].ObjectApparaitre: the object placed outside this object"},
      {{{"type", "Createrrain"}, {"bloc", "arenas/hazards/Nowhere.json"}},
       "components[0].bloc: the path of an enemy template, not 'arenas/hazards/Nowhere.json'"},
      {{{"type", "Createrrain"}, {"bloc", "arenas/hazards/Meteor.json"}},
       "components[0].bloc: a template whose root carries a survival enemy"},
      {{{"type", "Createrrain"}, {"bloc", "arenas/hazards/Ghoul.json"}, {"fireTime", 0}},
       "components[0].fireTime: expected a number from 0.02 to 600, not 0"},
      {{{"type", "Createrrain"}, {"bloc", "arenas/hazards/Ghoul.json"}, {"TimeDepartBloc", -1}},
       "components[0].TimeDepartBloc: expected a number from 0 to 600, not -1"},
      {{{"type", "Createrrain"}, {"bloc", "arenas/hazards/Ghoul.json"}, {"pooledAmount", 0}},
       "components[0].pooledAmount: expected a whole number from 1 to 20, not 0"},
      {{{"type", "Createrrain"}, {"bloc", "arenas/hazards/Ghoul.json"}, {"MinPosition", 2}, {"MaxPosition", 1}},
       "components[0].MaxPosition: expected a number from 2 to 100, not 1"},
      {{{"type", "ChargedCrystal"}, {"chargeRed", "."}}, "components[0].chargeBlue: the path of a spark"},
      {{{"type", "GareManager"}, {"Train1", "."}}, "components[0].Train2: the path of the train"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.component.dump());
    // Caught by hand because the text is checked as well as the type. A template that is accepted
    // is recorded as a failure and the loop goes on, so one run reports all the rows that fail
    // this way.
    try {
      Build({{"name", "Piece"}, {"components", {row.component}}});
      ADD_FAILURE() << "accepted";
    } catch (const eng::ContentError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find("arenas/Test.json"), std::string::npos) << what;
      EXPECT_NE(what.find(row.expect), std::string::npos) << what;
    }
  }
}

}  // namespace
