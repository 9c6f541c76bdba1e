/*
 * Checks how bodies and transforms drive each other: a test builds objects, runs a number of steps
 * and compares poses and velocities with values worked out by hand. Those values rest on a step of
 * 0.02 s and, where gravity is left on, a pull of 9.81. The last two tests do without the fixture:
 * one compares two whole simulations bit by bit, the other holds ContinuousAngle against
 * std::remainder.
 */
#include <cmath>
#include <cstring>

#include "PhysicsFixture.h"
#include "Ragdoll.h"
#include "platform/physics/PhysicsMath.h"

namespace eng {
namespace {

using BodyTest = PhysicsTest;

TEST_F(BodyTest, SettingTheTransformTeleportsTheBody) {
  world->SetGravity({0, 0});
  GameObject* box = Body("box", {0, 0});
  Rb(box).SetVelocity({1, 0});
  Run(1);
  box->transform().SetWorldPose({10, 5}, 30);
  Run(1);
  EXPECT_NEAR(box->transform().Position().x, 10.02f, 1e-4f);  // taken over, then one step of its own motion
  EXPECT_NEAR(box->transform().Position().y, 5, 1e-4f);
  EXPECT_NEAR(Rb(box).rotation(), 30, 1e-3f);
  EXPECT_NEAR(Rb(box).velocity().x, 1, 1e-5f);

  // Moving a parent moves every body under it by its own transform.
  GameObject* root = engine.CreateObject("Perso");
  GameObject* a = Body("a", {0, 20}, {1, 1}, root);
  GameObject* b = Body("b", {3, 20}, {1, 1}, root);
  Run(1);
  // The root starts at the origin, so its move shifts both children by -50 in x: a goes from 0 to
  // -50 and b from 3 to -47.
  root->transform().SetPosition({-50, 0});
  Run(1);
  EXPECT_NEAR(a->transform().Position().x, -50, 1e-4f);
  EXPECT_NEAR(b->transform().Position().x, -47, 1e-4f);
  EXPECT_NEAR(b->transform().Position().y, 20, 1e-4f);
}

TEST_F(BodyTest, OnlyMovedPosesAreWrittenBackButAMovedParentNeverCarriesALockedChild) {
  Block("ground", {0, -0.5f}, {40, 1});
  GameObject* box = Body("box", {0, 0.5f});
  Run(100);
  ASSERT_FALSE(Rb(box).IsAwake());
  // Read once the box sleeps, so that a single pose write in the next five steps would show up as
  // a different version.
  uint32_t version = box->transform().Version();
  Run(5);
  EXPECT_EQ(box->transform().Version(), version);  // asleep: left alone

  // The parent body falls; the child is locked in place, so its world pose must not follow.
  GameObject* parent = Body("parent", {10, 10});
  GameObject* child = Body("child", {12, 10}, {1, 1}, parent);
  Rb(child).SetConstraints(RigidbodyConstraints::FreezeAll);
  // In 20 steps, 0.4 s, the parent falls about 0.5 * 9.81 * 0.4 * 0.4 = 0.78, from 10 to about
  // 9.2.
  Run(20);
  EXPECT_LT(parent->transform().Position().y, 9.5f);
  EXPECT_NEAR(child->transform().Position().x, 12, 1e-3f);
  EXPECT_NEAR(child->transform().Position().y, 10, 1e-3f);
}

TEST_F(BodyTest, MovingAStaticColliderWakesWhatRestedOnIt) {
  GameObject* ground = Block("ground", {0, -0.5f}, {4, 1});
  GameObject* box = Body("box", {0, 0.5f});
  Run(100);
  ASSERT_FALSE(Rb(box).IsAwake());
  // The ground now spans x from 8 to 12 and leaves nothing under the box at 0. A box still asleep
  // would hang in the air; an awake one falls about 1.8 in 0.6 s, from 0.5 to about -1.3.
  ground->transform().SetPosition({10, -0.5f});
  Run(30);
  EXPECT_LT(box->transform().Position().y, -0.5f);
}

TEST_F(BodyTest, MovePositionLandsOnTargetAndRestoresVelocity) {
  GameObject* box = Body("box", {0, 0});
  Rigidbody& rb = Rb(box);
  rb.SetDrag(2);
  rb.SetAngularDrag(3);
  rb.SetVelocity({0.5f, 0});
  // Covering 1 and 0.5 units in one step takes 50 and 25 units/s. The checks below want the old
  // velocity of 0.5 back, so neither that speed nor the step's drag and gravity may remain in it.
  rb.MovePosition({1, 0.5f});
  rb.MoveRotation(90);
  Run(1);
  EXPECT_NEAR(box->transform().Position().x, 1, 1e-4f);  // gravity and drag accounted for
  EXPECT_NEAR(box->transform().Position().y, 0.5f, 1e-4f);
  EXPECT_NEAR(rb.rotation(), 90, 1e-2f);
  EXPECT_NEAR(rb.velocity().x, 0.5f, 1e-5f);
  EXPECT_NEAR(rb.velocity().y, 0, 1e-5f);
  EXPECT_NEAR(rb.angularVelocity(), 0, 1e-3f);

  // A move into a wall is blocked like any other motion.
  Block("wall", {3, 0.5f}, {1, 4});
  // The wall's left face is at 2.5 and the box is 0.5 from centre to side, so it can get to x =
  // 2.0; the target of 2.4 would put it 0.4 deep into the wall.
  rb.MovePosition({2.4f, 0.5f});
  Run(1);
  EXPECT_LT(box->transform().Position().x, 2.05f);
}

// Pushes its own body once, from the frame hook. The force and mode must be set before the first
// frame, since `done` blocks any later push.
struct PushOnFrame : Component {
  Vec2 force;
  ForceMode mode = ForceMode::Force;
  bool done = false;
  void OnFrame() override {
    if (done) return;
    done = true;
    GetBody().AddForce(force, mode);
  }
  Rigidbody& GetBody() { return *gameObject().GetComponent<Rigidbody>(); }
};

TEST_F(BodyTest, ForcesFromFrameHooksActInTheNextStepAndImpulsesAtOnce) {
  world->SetGravity({0, 0});
  GameObject* pushed = Body("pushed", {0, 0});
  pushed->AddComponent<PushOnFrame>()->force = {10, 0};
  GameObject* kicked = Body("kicked", {0, 5});
  auto* kick = kicked->AddComponent<PushOnFrame>();
  kick->force = {3, 0};
  kick->mode = ForceMode::Impulse;

  Run(1);  // the force arrives after this frame's step
  EXPECT_EQ(Rb(pushed).velocity().x, 0);
  EXPECT_NEAR(Rb(kicked).velocity().x, 3, 1e-5f);
  // This step takes up the waiting force: 10 / mass 1 * 0.02 s gives a velocity of 0.2.
  Run(1);
  EXPECT_NEAR(Rb(pushed).velocity().x, 10 * 0.02f, 1e-5f);
  Run(1);
  EXPECT_NEAR(Rb(pushed).velocity().x, 10 * 0.02f, 1e-5f);  // applied once, then cleared

  GameObject* spun = Body("spun", {0, -5});
  spun->transform().SetRotation(90);
  // A step passes first so that the body has the new rotation when the relative impulse is turned
  // by it.
  Run(1);
  Rb(spun).AddRelativeForce({0, 50}, ForceMode::Impulse);  // body up is world left
  EXPECT_NEAR(Rb(spun).velocity().x, -50, 1e-3f);
  // The lever arm (0.5, 0) crossed with the push (0, 1) gives +0.5, which turns the body
  // counter-clockwise.
  Rb(spun).AddForceAtPosition({0, 1}, Rb(spun).worldCenterOfMass() + Vec2{0.5f, 0}, ForceMode::Impulse);
  EXPECT_GT(Rb(spun).angularVelocity(), 0);
}

TEST_F(BodyTest, MotionLocksHoldUnderHitsAndReadBackAsSet) {
  world->SetGravity({0, 0});
  struct Case {
    RigidbodyConstraints locks;
    bool x, y, turn;  // held
  };
  const Case cases[] = {
      {RigidbodyConstraints::None, false, false, false},
      {RigidbodyConstraints::FreezePositionX, true, false, false},
      {RigidbodyConstraints::FreezePositionY, false, true, false},
      {RigidbodyConstraints::FreezeRotation, false, false, true},
      {RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation, true, false, true},
      {RigidbodyConstraints::FreezeAll, true, true, true},
  };
  std::vector<GameObject*> targets;
  // Lanes lie 20 apart so that the hits on one target stay clear of the next.
  for (size_t i = 0; i < std::size(cases); ++i) {
    float lane = 20.0f * i;
    GameObject* t = Body("target", {lane, 0});
    Rb(t).SetConstraints(cases[i].locks);
    targets.push_back(t);
    // Two off-centre hits, from the left and from below, both turning it clockwise.
    Rb(Body("left", {lane - 3, 0.25f}, {0.5f, 0.5f})).SetVelocity({15, 0});
    // Both hitters start with a gap of 2.25 to the target and reach it after 0.15 s. Each hit has
    // a turning effect of the same sign: -0.25 * 15 here, and -(0.25 * 15) for the one from the
    // left.
    Rb(Body("below", {lane - 0.25f, -3}, {0.5f, 0.5f})).SetVelocity({0, 15});
  }
  Run(50);
  for (size_t i = 0; i < std::size(cases); ++i) {
    Rigidbody& rb = Rb(targets[i]);
    Vec2 moved = rb.position() - Vec2{20.0f * i, 0};
    SCOPED_TRACE(static_cast<int>(cases[i].locks));
    EXPECT_EQ(rb.constraints(), cases[i].locks);
    // A free axis must visibly move, not merely be allowed to; otherwise a case would pass even if
    // both hitters missed.
    if (cases[i].x)
      EXPECT_NEAR(moved.x, 0, 1e-3f);
    else
      EXPECT_GT(moved.x, 0.05f);
    if (cases[i].y)
      EXPECT_NEAR(moved.y, 0, 1e-3f);
    else
      EXPECT_GT(moved.y, 0.05f);
    if (cases[i].turn)
      EXPECT_NEAR(rb.rotation(), 0, 1e-3f);
    else
      EXPECT_LT(rb.rotation(), -1);
  }

  // The last case is FreezeAll, so this body has to regain movement on both axes and in rotation.
  // The impulse of 2 on mass 1 gives 2 units/s, about 0.4 units in ten steps.
  Rigidbody& released = Rb(targets.back());
  released.SetConstraints(RigidbodyConstraints::None);
  EXPECT_EQ(released.constraints(), RigidbodyConstraints::None);
  released.AddForce({0, 2}, ForceMode::Impulse);
  released.AddTorque(1, ForceMode::Impulse);
  Run(10);
  EXPECT_GT(released.position().y, 0.1f);
  EXPECT_GT(released.rotation(), 1);
}

TEST_F(BodyTest, DegenerateShapesAndValuesDoNotBreakTheWorld) {
  Block("ground", {0, -0.5f}, {40, 1});
  // This object carries two colliders, one of radius 0 and one given a radius of -1.
  Ball("point", {-6, 2}, 0)->AddComponent<CircleCollider>()->SetRadius(-1);
  Body("flat", {-3, 2}, {0, 0});
  GameObject* odd = Body("odd", {3, 2});
  Rb(odd).SetVelocity({NAN, 1});
  Rb(odd).AddForce({INFINITY, 0});
  Rb(odd).SetMass(-2);
  Rb(odd).SetDrag(-1);
  odd->transform().SetPosition({NAN, 0});
  Block("stretched", {0, 5}, {1, 1})->transform().SetLocalScale({NAN, 1});
  GameObject* lost = engine.CreateObject("lost");
  // The bad pose is set before the Rigidbody is added, so the body has to be created from it
  // rather than moved to it later.
  lost->transform().SetWorldPose({NAN, 1}, NAN);
  lost->AddComponent<Rigidbody>();
  lost->AddComponent<CircleCollider>();
  Run(100);
  for (const char* name : {"point", "flat", "odd"}) {
    GameObject* o = engine.Find(name);
    EXPECT_GT(Rb(o).mass(), 0) << name;
    EXPECT_LT(o->transform().Position().y, 1) << name;  // it fell: it has weight
  }
  // A mass of -2 must end up as 1 and a drag of -1 as 0.
  EXPECT_EQ(Rb(odd).mass(), 1);
  EXPECT_EQ(Rb(odd).drag(), 0);
}

TEST(PhysicsDeterminism, TwoIdenticalRunsGiveIdenticalPoses) {
  auto run = [] {
    // Each run builds its own engine, so bodies, contacts and the random generator carry nothing
    // over from the first run to the second.
    Engine engine;
    InstallPhysics(engine);
    GameObject* ground = engine.CreateObject("ground");
    ground->transform().SetPosition({0, -0.5f});
    ground->AddComponent<BoxCollider>()->SetSize({30, 1});
    Ragdoll left = BuildRagdoll(engine, {-1, 0}, 8);
    Ragdoll right = BuildRagdoll(engine, {1, 0}, 11);
    std::vector<float> poses;
    for (int i = 0; i < 300; ++i) {
      // Kicks fall on frames 0, 25, ... 275, twelve for each hand. The two draws stand in separate
      // statements, which fixes their order; the same numbers must reach the same hand in both
      // runs.
      if (i % 25 == 0) {
        left.hand->AddForce({engine.random.Range(-30.0f, 30.0f), 20}, ForceMode::Impulse);
        right.hand->AddForce({engine.random.Range(-30.0f, 30.0f), 20}, ForceMode::Impulse);
      }
      engine.FrameHeadless();
    }
    // Two ragdolls of 12 parts give 24 bodies and 72 floats. The bodies must also be listed in the
    // same order in both runs for the comparison to hold.
    for (auto* rb : engine.FindObjectsOfType<Rigidbody>()) {
      poses.push_back(rb->position().x);
      poses.push_back(rb->position().y);
      poses.push_back(rb->rotation());
    }
    return poses;
  };
  std::vector<float> first = run();
  std::vector<float> second = run();
  // The sizes must match before memcmp, which reads first.size() floats from both buffers.
  ASSERT_EQ(first.size(), second.size());
  // Comparing bytes is stricter than ==, which takes 0.0 and -0.0 as equal.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

// The shortcut for turns within half a turn must give the remainder's own bits: poses, and with them
// replays, hang on them.
TEST(PhysicsMath, ContinuousAngleGivesTheRemaindersBitsOnBothSidesOfHalfATurn) {
  auto expectSame = [](float current, float target) {
    // The remainder picks the shortest turn: from 0 to -7.5 it is -7.5 + 6.2832, about -1.2168.
    float expected = current + std::remainder(target - current, 2 * kPi);
    float got = ContinuousAngle(current, target);
    EXPECT_EQ(std::memcmp(&expected, &got, sizeof got), 0) << current << " to " << target;
  };
  // These are the floats directly next to kPi on either side, where the shortest turn changes
  // direction.
  float justOver = std::nextafter(kPi, 4.0f), justUnder = std::nextafter(kPi, 0.0f);
  for (float current : {0.0f, 1.0f, -3.0f, 100.5f})
    for (float d : {0.0f, kPi, -kPi, justOver, -justOver, justUnder, 2 * kPi, -7.5f, 40.0f})
      expectSame(current, current + d);
  // The difference sweeps from about 43.2 down to -42.4, nearly seven full turns either way.
  for (int i = -2000; i <= 2000; ++i) expectSame(i * 0.0173f, i * -0.0041f + 0.37f);
}

}  // namespace
}  // namespace eng
