// Arena objects that act on whoever touches them: banana peels, electric fences, flashing blocks,
// and the stepped mover's cycle.
#include <cmath>

#include "ArenaFixture.h"
#include "arena/CloudMove.h"
#include "arena/MovibleObject.h"
#include "arena/ball.h"
#include "arena/banana.h"
#include "arena/blockrepul.h"
#include "arena/electricity.h"
#include "arena/makeview.h"
#include "arena/teleportable.h"
#include "duel/fighter/Equilibre.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using nlohmann::json;

// A stand-in fighter: a root with two weak-point bodies that balance, a limb, all on its layer,
// weightless so the test places them.
json Fighter(bool playerTwo, float x) {
  // The side picks both the layer here and the name below. Each part gets the same layer, so a
  // hazard meets a consistent fighter whichever part touches it.
  int layer = playerTwo ? WeaponLayers::RedBody : WeaponLayers::BlueBody;
  // x goes into the parts' own positions while the root is given none, so the fighter's place is
  // that of its bodies.
  auto part = [&](const char* name, const char* tag, float y, bool balance) {
    json comps = {{{"type", "Rigidbody"}, {"gravityScale", 0}}, {{"type", "CircleCollider"}, {"radius", 0.3}}};
    // The two trunk parts get an Equilibre and the limb does not, which lets the banana tests
    // check that balance goes off and comes back.
    if (balance) comps.push_back({{"type", "Equilibre"}});
    return json{{"name", name}, {"tag", tag}, {"layer", layer}, {"position", {x, y}}, {"components", comps}};
  };
  // Centres at 3, 2.2 and 1 with a radius of 0.3 leave gaps: the upper body ends at 2.7 and the
  // next begins at 2.5, so the parts do not start in contact.
  return {{"name", playerTwo ? "Perso 2" : "Perso"},
          {"children",
           {part("Corps", "pointfaible", 3, true), part("Corps 2", "pointfaible", 2.2f, true),
            part("Jambe", "membre", 1, false)}}};
}

// The part must name a child of this fighter, as the result of FindChild is used unchecked.
eng::Rigidbody* BodyOf(eng::GameObject* fighter, const char* part) {
  return fighter->FindChild(part)->GetComponent<eng::Rigidbody>();
}

class ReactiveScene : public ArenaFixture {
 protected:
  // Fills in nothing but `other`. The tests hand the result straight to a hazard's handler, so a
  // touch happens at a chosen step and needs no overlap between colliders.
  eng::Collision Touch(eng::GameObject* fighter, const char* part) {
    eng::Collision c;
    c.other = fighter->FindChild(part);
    return c;
  }
};

// Counts steps from the touch in three runs, 1 + 37 + 1 = 39, so the checks fall on the first
// step, the last one that still holds and the one that lets go.
TEST_F(ReactiveScene, ABananaPeelSpinsTheFirstFighterFor39StepsWithoutBalanceThenLetsGo) {
  eng::GameObject* peelObject = Build({{"name", "Banana Peel"}, {"components", {{{"type", "banana"}}}}});
  auto* peel = peelObject->GetComponent<banana>();
  eng::GameObject* blue = Build(Fighter(false, 0));
  eng::GameObject* red = Build(Fighter(true, 5));
  // The limb is the part that touches, yet both weak points must be found: the peel has to climb
  // to the root and search from there.
  peel->OnContactEnter(Touch(blue, "Jambe"));
  ASSERT_TRUE(peel->Etat);
  EXPECT_EQ(peel->Parentstick.get(), blue);
  EXPECT_EQ(peel->Corps1.get(), BodyOf(blue, "Corps"));
  EXPECT_EQ(peel->Corps2.get(), BodyOf(blue, "Corps 2"));
  // The direction may be either, so the sign is kept here and only the size is compared with
  // kSpin.
  float side = peel->rotationSide;
  EXPECT_EQ(std::abs(side), banana::kSpin);
  peel->OnContactEnter(Touch(red, "Jambe"));
  EXPECT_EQ(peel->Parentstick.get(), blue) << "a second fighter is ignored while one slips";
  for (const char* part : {"Corps", "Corps 2"}) {
    EXPECT_FLOAT_EQ(BodyOf(blue, part)->drag(), 100) << part;
    EXPECT_FALSE(blue->FindChild(part)->GetComponent<Equilibre>()->enabled()) << part;
  }
  EXPECT_FLOAT_EQ(BodyOf(blue, "Jambe")->drag(), 0) << "only weak points are held";

  engine.RunFrames(1);
  // An impulse of 10 a step against heavy drag: the body turns the peel's way.
  float spin = BodyOf(blue, "Corps")->angularVelocity();
  // A positive product means that spin and side share a sign, which covers both directions with
  // one check.
  EXPECT_GT(spin * side, 0);
  engine.RunFrames(37);
  EXPECT_TRUE(peelObject->activeSelf()) << "still holding after 38 steps";
  engine.RunFrames(1);
  EXPECT_FALSE(peelObject->activeSelf()) << "gone 39 steps after the touch";
  EXPECT_FALSE(peel->Etat);
  for (const char* part : {"Corps", "Corps 2"}) {
    // Fighter() sets no drag, so 0 is the value the bodies had before the slip.
    EXPECT_FLOAT_EQ(BodyOf(blue, part)->drag(), 0) << part;
    EXPECT_TRUE(blue->FindChild(part)->GetComponent<Equilibre>()->enabled()) << part;
  }
  EXPECT_FALSE(peel->Corps1);
  // The second fighter was ignored rather than queued: its drag is unchanged after the peel has
  // finished with the first.
  EXPECT_FLOAT_EQ(BodyOf(red, "Corps")->drag(), 0);
}

TEST_F(ReactiveScene, APeelPutAwayMidSlipGivesTheFighterBack) {
  eng::GameObject* peelObject = Build({{"name", "Banana Peel"}, {"components", {{{"type", "banana"}}}}});
  auto* peel = peelObject->GetComponent<banana>();
  eng::GameObject* blue = Build(Fighter(false, 0));
  peel->OnContactEnter(Touch(blue, "Corps"));
  engine.RunFrames(5);
  // Only 5 of the 39 steps have passed, so the normal release cannot have happened yet. No frame
  // runs between this call and the checks, which means that the deactivation itself must undo the
  // drag and the lost balance.
  peelObject->SetActive(false);
  EXPECT_FALSE(peel->Etat);
  // The step count must be cleared along with the flag, or a peel brought out again would begin
  // partway through its 39 steps.
  EXPECT_EQ(peel->timeDisapear, 0);
  EXPECT_FLOAT_EQ(BodyOf(blue, "Corps")->drag(), 0);
  EXPECT_TRUE(blue->FindChild("Corps")->GetComponent<Equilibre>()->enabled());
}

TEST_F(ReactiveScene, AnElectricFenceStrikesAFighterThroughButLeavesTeleportablePartsAndScenery) {
  eng::GameObject* fenceObject = Build({{"name", "Electric Fence"}, {"components", {{{"type", "electricity"}}}}});
  auto* fence = fenceObject->GetComponent<electricity>();
  eng::GameObject* blue = Build(Fighter(false, 0));
  eng::GameObject* red = Build(Fighter(true, 5));
  // One part of the second fighter alone carries the marker, so the checks below can tell an
  // effect on the whole fighter from one on the marked body.
  red->FindChild("Corps 2")->AddComponent<teleportable>();

  // Something that is not a fighter's part: nothing happens to its group.
  eng::GameObject* rocks =
      Build({{"name", "Hazards"}, {"children", {{{"name", "Rock"}, {"components", {{{"type", "BoxCollider"}}}}}}}});
  // The rock sits under a parent just as a fighter's part does, so having a parent is not enough
  // to be struck.
  eng::Collision byRock;
  byRock.other = rocks->FindChild("Rock");
  fence->OnTriggerEnter(byRock);
  EXPECT_TRUE(rocks->FindChild("Rock")->GetComponent<eng::Collider>()->enabled());

  // Entering with the unmarked limb must reach the whole fighter: all three colliders go off, not
  // just the limb's, and all three bodies have their rotation frozen.
  fence->OnTriggerEnter(Touch(blue, "Jambe"));
  EXPECT_EQ(fence->ParentStick.get(), blue);
  for (const char* part : {"Corps", "Corps 2", "Jambe"}) {
    EXPECT_FALSE(blue->FindChild(part)->GetComponent<eng::Collider>()->enabled()) << part;
    EXPECT_EQ(BodyOf(blue, part)->constraints(), eng::RigidbodyConstraints::FreezeRotation) << part;
  }
  // Entering with a teleportable part: the colliders stay on, and the marked body turns freely.
  fence->OnTriggerEnter(Touch(red, "Corps 2"));
  // A different part from the one that entered is read here, to show that the teleportable part
  // spares the entire fighter's colliders.
  EXPECT_TRUE(red->FindChild("Corps")->GetComponent<eng::Collider>()->enabled());
  EXPECT_EQ(BodyOf(red, "Corps")->constraints(), eng::RigidbodyConstraints::FreezeRotation);
  EXPECT_EQ(BodyOf(red, "Corps 2")->constraints(), eng::RigidbodyConstraints::None);

  // Dropped below every arena's ground, the struck fighter is solid again, so the fall-out zone
  // there ends the round.
  engine.RunFrames(1);
  // A step at the normal height first shows that the colliders stay off, so it is the drop that
  // brings them back and not the mere passing of time.
  EXPECT_FALSE(blue->FindChild("Corps")->GetComponent<eng::Collider>()->enabled());
  // Each part is a body of its own, so all three are moved. Moving one would leave the others up
  // at their starting heights.
  for (const char* part : {"Corps", "Corps 2", "Jambe"}) BodyOf(blue, part)->SetPosition({0, -13});
  engine.RunFrames(1);
  for (const char* part : {"Corps", "Corps 2", "Jambe"})
    EXPECT_TRUE(blue->FindChild(part)->GetComponent<eng::Collider>()->enabled()) << part;
}

TEST_F(ReactiveScene, AFlashingBlockRestartsFromFullCyanAtEachTouchAndSettlesDimIn18Steps) {
  eng::GameObject* block =
      Build({{"name", "Glow Stone"}, {"components", {{{"type", "SpriteRenderer"}}, {{"type", "blockrepul"}}}}});
  auto* flash = block->GetComponent<blockrepul>();
  auto* look = block->GetComponent<eng::SpriteRenderer>();
  // Left without an `other`: the block has to react without asking who touched it.
  eng::Collision any;
  for (int touch = 0; touch < 2; ++touch) {
    // The first pass stops after 5 steps, in the middle of the fade, so the second touch has to
    // restart a running fade. The second pass runs 40 steps, well past the 18 needed, to show that
    // the colour stops at its dim value and goes no lower.
    flash->OnContactEnter(any);
    // Read before a frame runs, so the touch itself must set the full colour.
    EXPECT_EQ(look->color, (eng::Color{0, 1, 1, 1}));
    engine.RunFrames(touch == 0 ? 5 : 40);
  }
  EXPECT_NEAR(look->color.g, 0.1f, 1e-3f);
  EXPECT_FLOAT_EQ(look->color.r, 0);
  EXPECT_FLOAT_EQ(look->color.a, 1);
  // This third touch starts from the settled state and finds the exact end. Going from 1 to 0.1 in
  // 18 steps averages 0.05 a step, so an even fade would still stand near 0.15 after 17, clear of
  // the tolerance.
  flash->OnContactEnter(any);
  engine.RunFrames(17);
  EXPECT_GT(look->color.g, 0.1f + 1e-3f);
  engine.RunFrames(1);
  EXPECT_NEAR(look->color.g, 0.1f, 1e-3f) << "the 18th step ends the fade";
}

TEST_F(ReactiveScene, ASteppedMoverRestsThenMovesOutAndBackAndRestartsWhenReactivated) {
  // The moves are speeds per second, and a step lasts 0.02 s: 5 x 0.02 = 0.1 a step, which makes 1
  // unit over the 10 steps of the first move and 2 units over the 20 of the second.
  eng::GameObject* raft = Build({{"name", "Raft"},
                                 {"components",
                                  {{{"type", "MovibleObject"},
                                    {"Moove1", {5, 0}},
                                    {"Moove2", {0, 5}},
                                    {"time1Max", 10},
                                    {"time2Max", 20},
                                    {"timePauseMax", 30}}}}});
  // (steps, x, y): 30 steps of rest, 10 along x at 0.1 a step, 20 along y, then rest again.
  const std::tuple<int, float, float> rows[] = {{30, 0, 0}, {35, 0.5f, 0}, {40, 1, 0},
                                                {60, 1, 2}, {90, 1, 2},    {100, 2, 2}};
  // The rows give total steps since the start, so each run covers the difference: from 60 to 90 it
  // is 30 steps. The moves add up, which is why the second cycle sets out from (1, 2) and is at
  // (2, 2) by step 100.
  int done = 0;
  for (auto [step, x, y] : rows) {
    engine.RunFrames(step - done);
    done = step;
    EXPECT_NEAR(raft->transform().Position().x, x, 1e-3f) << "step " << step;
    EXPECT_NEAR(raft->transform().Position().y, y, 1e-3f) << "step " << step;
  }
  raft->SetActive(false);
  raft->SetActive(true);
  // State 3 is the rest. It is read before a step has run, so the activation must set it, and the
  // 30 steps after it are that whole rest.
  EXPECT_EQ(raft->GetComponent<MovibleObject>()->state, 3) << "a new activation begins with the rest";
  engine.RunFrames(30);
  EXPECT_NEAR(raft->transform().Position().x, 2, 1e-3f);
}

TEST_F(ReactiveScene, AFloatingMineBurstsInThe4thStepAfterATouchThe3rdAfterAWeaponsThe1stWhenInstant) {
  // Blade and rock differ in the tag "arme", and that alone accounts for the burst coming a step
  // sooner.
  eng::GameObject* blade = Build({{"name", "Blade"}, {"tag", "arme"}});
  eng::GameObject* rock = Build({{"name", "Rock"}});
  struct Row {
    const char* what;
    eng::GameObject* by;
    bool instant, violet;
    int steps;
  };
  const Row rows[] = {{"ordinary touch", rock, false, false, 4},
                      {"weapon", blade, false, false, 3},
                      {"instant", blade, true, false, 1},
                      {"violet: no effect", rock, false, true, 4}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // A fresh mine and blast are built for each row, since a burst leaves the mine inactive and
    // may leave the blast shown. They are siblings because "../Blast" is resolved from the mine.
    eng::GameObject* root = Build({{"name", "Hazards"},
                                   {"children",
                                    {{{"name", "Mine"},
                                      {"position", {1, 2}},
                                      {"components",
                                       {{{"type", "ball"},
                                         {"shootExplosion", "../Blast"},
                                         {"InstantDestroy", row.instant},
                                         {"IsViolet", row.violet}}}}},
                                     {{"name", "Blast"}, {"active", false}}}}});
    eng::GameObject* mine = root->FindChild("Mine");
    eng::GameObject* blast = root->FindChild("Blast");
    auto* b = mine->GetComponent<ball>();
    // Three idle steps pass first, so the count is shown to begin at the touch and not at
    // activation.
    engine.RunFrames(3);
    eng::Collision touch;
    touch.other = row.by;
    b->OnContactEnter(touch);
    // Covers the steps before the last one: three for an ordinary touch, none for the instant
    // mine, whose single step is the one after the loop. Touching again on each pass would delay
    // the burst if a touch could restart the count.
    for (int step = 1; step < row.steps; ++step) {
      engine.RunFrames(1);
      b->OnContactEnter(touch);  // ignored while it is bursting
      ASSERT_TRUE(mine->activeSelf()) << "step " << step;
    }
    engine.RunFrames(1);
    EXPECT_FALSE(mine->activeSelf());
    EXPECT_EQ(blast->activeSelf(), !row.violet);
    if (!row.violet) {
      // The blast was built without a position, so an x of 1 shows that it was brought to the
      // mine.
      EXPECT_NEAR(blast->transform().Position().x, 1, 1e-4f);
    }
    engine.Destroy(root);
    engine.RunFrames(1);
  }
}

}  // namespace

namespace {

class DisplayScene : public ArenaFixture {};

TEST_F(DisplayScene, APulseSwingsBetweenATenthMoreAndATenthLessOfItsSize) {
  eng::GameObject* look = Build({{"name", "Look"}, {"scale", {2, 2}}, {"components", {{{"type", "makeview"}}}}});
  float lo = 1e9f, hi = 0;
  // Rising by 0.2 takes about 15 steps and falling from 2.2 to 1.82 about 29, so 200 steps hold
  // several full swings and both ends are reached.
  for (int step = 0; step < 200; ++step) {
    engine.RunFrames(1);
    lo = std::min(lo, look->transform().localScale().x);
    hi = std::max(hi, look->transform().localScale().x);
    ASSERT_FLOAT_EQ(look->transform().localScale().y, look->transform().localScale().x);
  }
  // Steps of 2/150 from 2: up past 2.2, down past 2/1.1.
  EXPECT_NEAR(hi, 2.2f, 2.0f / 150 + 1e-4f);
  // The tolerance is one step, because the size turns round only after it has passed the limit.
  EXPECT_NEAR(lo, 2 / 1.1f, 2.0f / 150 + 1e-4f);
}

TEST_F(DisplayScene, ALampIsLitExactlyWhileTheSpriteItCopiesIsShown) {
  eng::GameObject* root = Build(
      {{"name", "Gate"},
       {"children",
        {{{"name", "Beam"}, {"components", {{{"type", "SpriteRenderer"}}}}},
         {{"name", "Lamp"},
          {"components", {{{"type", "SpriteRenderer"}}, {{"type", "CopieSprite"}, {"SpriteCopie", "../Beam"}}}}}}}});
  eng::GameObject* beam = root->FindChild("Beam");
  auto* lamp = root->FindChild("Lamp")->GetComponent<eng::SpriteRenderer>();
  auto* beamLook = beam->GetComponent<eng::SpriteRenderer>();
  // (beam object active, beam sprite enabled) -> lamp lit.
  const std::tuple<bool, bool, bool> rows[] = {
      {true, true, true}, {false, true, false}, {true, false, false}, {true, true, true}};
  // The last row repeats the first, so the lamp must also light again after having gone dark.
  for (auto [active, enabled, lit] : rows) {
    beam->SetActive(active);
    beamLook->SetEnabled(enabled);
    // The lamp follows during a step, so its state is read after one has run.
    engine.RunFrames(1);
    EXPECT_EQ(lamp->enabled(), lit) << active << enabled;
  }
}

}  // namespace

namespace {

class CloudScene : public ArenaFixture {};

TEST_F(CloudScene, ACloudDriftsToMinusSevenThenReentersAtSevenForAWholeNumberOfSecondsFrom25To29) {
  eng::GameObject* cloud =
      Build({{"name", "Cloud"}, {"position", {5, 3}}, {"components", {{{"type", "CloudMove"}, {"timeFirst", 2}}}}});
  auto* drift = cloud->GetComponent<CloudMove>();
  // Twelve units in 12 s is one a second, so 6 s takes the cloud from 5 to -1.
  engine.RunSeconds(6);
  EXPECT_NEAR(cloud->transform().localPosition().x, -1, 0.05f) << "halfway through 12 s from 5 to -7";
  EXPECT_FLOAT_EQ(cloud->transform().localPosition().y, 3);
  // The extra 0.02 s is one step past the end of the 12 s, enough for the first drift to be
  // counted and the next begun.
  engine.RunSeconds(6.02);
  ASSERT_EQ(drift->drifts(), 1);
  EXPECT_NEAR(cloud->transform().localPosition().x, 7, 0.6f) << "back in at the far side";
  // Timing starts at most a step or so after the re-entry, which the 0.05 s tolerance at the end
  // allows for. The 40 s limit keeps a cloud that does not finish from hanging the test; the upper
  // bound on `took` then fails instead.
  double start = engine.time.time;
  while (drift->drifts() == 1 && engine.time.time - start < 40) engine.RunFrames(1);
  double took = engine.time.time - start;
  EXPECT_GE(took, 24.9);
  EXPECT_LE(took, 29.1);
  EXPECT_NEAR(took, std::round(took), 0.05) << "a whole number of seconds";
}

}  // namespace
