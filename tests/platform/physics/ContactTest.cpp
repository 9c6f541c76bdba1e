/*
 * Checks contact and trigger events, layer filtering and point queries by attaching EventLog
 * components and reading what they recorded after some steps. Most tests first let bodies land or
 * fall asleep, then change one thing, such as a layer, a radius or an active flag, and count the
 * enters and exits that follow. Hooks may also destroy objects while events are being delivered,
 * which one test does on purpose.
 */
#include "PhysicsFixture.h"
#include "platform/physics/EdgeCollider.h"

namespace eng {
namespace {

using ContactTest = PhysicsTest;

TEST_F(ContactTest, TriggerReportsEnterAndExitOnceToColliderAndBodyObjects) {
  GameObject* zone = Block("zone", {0, 0}, {4, 1}, true);
  auto* zoneLog = zone->AddComponent<EventLog>();
  GameObject* ball = engine.CreateObject("ball");
  ball->transform().SetPosition({0, 3});
  ball->AddComponent<Rigidbody>();
  auto* ballLog = ball->AddComponent<EventLog>();
  GameObject* skin = engine.CreateObject("skin", ball);  // a collider on a child joins the parent's body
  auto* skinCollider = skin->AddComponent<CircleCollider>();
  skinCollider->SetRadius(0.25f);
  auto* skinLog = skin->AddComponent<EventLog>();

  // The ball touches the zone after falling 2.25, at about 0.68 s, and leaves it after 3.75, at
  // about 0.87 s, so both events fit well within these two seconds.
  Run(100);

  for (EventLog* log : {zoneLog, ballLog, skinLog}) {
    EXPECT_EQ(log->Count("trigger enter"), 1) << log->gameObject().name();
    EXPECT_EQ(log->Count("trigger exit"), 1) << log->gameObject().name();
    // A total of two also rules out ordinary contact events, which the log would record as "enter"
    // and "exit".
    EXPECT_EQ(log->entries.size(), 2u) << log->gameObject().name();
  }
  const Collision& seen = zoneLog->entries[0].collision;
  EXPECT_EQ(seen.pointCount, 0);
  // `other` names the object that holds the collider, not the parent that holds the body.
  EXPECT_EQ(seen.other.get(), skin);
  EXPECT_EQ(seen.otherCollider.get(), skinCollider);
  EXPECT_EQ(seen.collider.get(), zone->GetComponent<BoxCollider>());
  EXPECT_EQ(ballLog->entries[0].collision.collider.get(), skinCollider);
  EXPECT_LT(zoneLog->entries[0].step, zoneLog->entries[1].step);
}

TEST_F(ContactTest, DroppedBoxReportsPointsNormalAndImpactSpeed) {
  GameObject* ground = Block("ground", {0, -0.5f}, {10, 1});
  auto* groundLog = ground->AddComponent<EventLog>();
  GameObject* box = Body("box", {0, 3});  // bottom 2.5 above the ground
  auto* boxLog = box->AddComponent<EventLog>();

  // Stepping one at a time stops at the first event, so the entry read below is the impact itself.
  // The fall takes about 0.71 s, some 36 steps; the cap of 100 ends the loop if no contact comes.
  for (int i = 0; i < 100 && boxLog->entries.empty(); ++i) Run(1);

  ASSERT_EQ(boxLog->Count("enter"), 1);
  const Collision& c = boxLog->entries[0].collision;
  ASSERT_EQ(c.pointCount, 2);
  // The box lands flat, so its two points are the bottom corners at x = -0.5 and 0.5; fabs leaves
  // their order open.
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(c.points[i].point.y, 0, 0.1f);
    EXPECT_NEAR(std::fabs(c.points[i].point.x), 0.5f, 0.05f);
  }
  EXPECT_NEAR(c.normal.x, 0, 1e-4f);
  EXPECT_NEAR(c.normal.y, -1, 1e-4f);  // from the box towards the ground
  // This is the speed after a free fall of 2.5: the root of 49.05, about 7.0. Gravity adds 0.196
  // per step, so the 0.4 tolerance covers about two steps.
  float impact = std::sqrt(2 * 9.81f * 2.5f);
  EXPECT_NEAR(c.relativeVelocity.y, impact, 0.4f);  // ground minus box, taken before the solver stopped it
  EXPECT_GT(c.impulse, 0.5f * impact);              // mass 1: about m·v
  EXPECT_EQ(c.other.get(), ground);

  ASSERT_EQ(groundLog->Count("enter"), 1);
  const Collision& g = groundLog->entries[0].collision;
  // The ground sees the same contact from its own side, with normal and relative velocity
  // reversed.
  EXPECT_NEAR(g.normal.y, 1, 1e-4f);
  EXPECT_NEAR(g.relativeVelocity.y, -c.relativeVelocity.y, 1e-5f);
  EXPECT_EQ(g.other.get(), box);
}

TEST_F(ContactTest, LayerChangeAndMatrixEditReleaseRestingBoxes) {
  Block("ground", {0, -0.5f}, {20, 1});
  GameObject* moved = Body("moved", {-3, 0.5f});
  GameObject* edited = Body("edited", {3, 0.5f});
  moved->SetLayer(8);
  edited->SetLayer(10);
  auto* movedLog = moved->AddComponent<EventLog>();
  Run(150);
  ASSERT_FALSE(Rb(moved).IsAwake());  // the hard case: sleeping contacts are never re-examined on their own
  ASSERT_FALSE(Rb(edited).IsAwake());

  // Layer 9 is cut off from the ground's layer 0 before the box moves to it, so it is the layer
  // change that must release the box. In the opposite order the matrix edit could do it and hide a
  // failure.
  world->SetLayerCollision(0, 9, false);
  moved->SetLayer(9);
  // This box keeps its layer, so the matrix edit alone has to wake and release it. The pair is
  // given as (10, 0) and read back as (0, 10): the order of the layers must not matter.
  world->SetLayerCollision(10, 0, false);
  EXPECT_FALSE(world->LayersCollide(0, 10));
  EXPECT_TRUE(world->LayersCollide(0, 8));
  // One second of free fall takes the boxes from 0.5 to about -4.4, well past the bound of -2.
  Run(50);

  EXPECT_LT(moved->transform().Position().y, -2);
  EXPECT_LT(edited->transform().Position().y, -2);
  EXPECT_EQ(movedLog->Count("exit"), 1);
}

TEST_F(ContactTest, HandlersMayDestroyEitherSideOfTheContact) {
  GameObject* ground = Block("ground", {0, -0.5f}, {20, 1});
  auto* groundLog = ground->AddComponent<EventLog>();
  GameObject* self = Body("self", {-3, 1});
  GameObject* victim = Body("victim", {0, 1});
  GameObject* keeper = Body("keeper", {3, 1});
  auto* selfLog = self->AddComponent<EventLog>();
  int heardAfterDestroy = 0;  // a later component on the destroyed object must not be called
  // This log is added after selfLog, whose handler destroys the object at its first event; a call
  // that still arrived here would raise the counter.
  self->AddComponent<EventLog>()->onEvent = [&](const std::string&, const Collision&) { ++heardAfterDestroy; };
  selfLog->onEvent = [&](const std::string&, const Collision&) { engine.Destroy(self); };
  groundLog->onEvent = [&](const std::string& kind, const Collision& c) {
    if (kind == "enter" && c.other.get() == victim) engine.Destroy(victim);
  };

  Run(60);

  // All three landings must reach the ground, including that of the box that destroys itself in
  // its own hook.
  EXPECT_EQ(groundLog->Count("enter"), 3);
  EXPECT_EQ(groundLog->Count("exit"), 2);  // the two destroyed boxes, reported with empty handles
  for (const auto& e : groundLog->entries) EXPECT_TRUE(e.kind != "exit" || !e.collision.other);
  EXPECT_EQ(heardAfterDestroy, 0);
  EXPECT_EQ(engine.Find("self"), nullptr);
  EXPECT_EQ(engine.Find("victim"), nullptr);
  EXPECT_NEAR(keeper->transform().Position().y, 0.5f, 0.02f);
}

TEST_F(ContactTest, TriggerResizeAndToggleKeepEnterAndExitPaired) {
  world->SetGravity({0, 0});
  GameObject* zone = engine.CreateObject("zone");
  auto* circle = zone->AddComponent<CircleCollider>();
  circle->SetIsTrigger(true);
  circle->SetRadius(1);
  auto* log = zone->AddComponent<EventLog>();
  Ball("inner", {0.5f, 0}, 0.2f);
  GameObject* outer = Ball("outer", {2, 0}, 0.2f);
  // The inner ball lies wholly within radius 1, while the outer one comes no closer than 1.8. The
  // 60 steps also let the outer ball fall asleep.
  Run(60);
  ASSERT_EQ(log->Count("trigger enter"), 1);
  ASSERT_FALSE(Rb(outer).IsAwake());

  circle->SetRadius(3);  // grows over a sleeping body
  Run(2);
  EXPECT_EQ(log->Count("trigger enter"), 2);
  EXPECT_EQ(log->Count("trigger exit"), 0);  // what it already held did not leave and come back

  // Disabling must end both overlaps, and enabling must start both again: exits go from 0 to 2,
  // enters from 2 to 4.
  circle->SetEnabled(false);
  Run(1);
  EXPECT_EQ(log->Count("trigger exit"), 2);
  circle->SetEnabled(true);
  Run(2);
  EXPECT_EQ(log->Count("trigger enter"), 4);
  EXPECT_EQ(log->Count("trigger exit"), 2);
}

TEST_F(ContactTest, DeactivatingAnObjectEndsItsContactsAndReactivatingRestoresThem) {
  Block("ground", {0, -0.5f}, {10, 1});
  GameObject* box = Body("box", {0, 0.5f});
  auto* boxLog = box->AddComponent<EventLog>();
  Run(10);
  ASSERT_EQ(boxLog->Count("enter"), 1);
  GameObject* ground = engine.Find("ground");
  // Added after the box has landed, so this log misses the first enter; the single one expected at
  // the end belongs to the reactivation.
  auto* groundLog = ground->AddComponent<EventLog>();

  box->SetActive(false);
  Run(1);
  EXPECT_EQ(groundLog->Count("exit"), 1);
  EXPECT_EQ(boxLog->Count("exit"), 0);  // inactive objects get no hooks

  // At x = 2 the box is still above the ground, which reaches to 5, so it finds its contact again
  // at the new place.
  box->transform().SetPosition({2, 0.5f});  // moved while inactive
  box->SetActive(true);
  Run(3);
  EXPECT_EQ(groundLog->Count("enter"), 1);
  EXPECT_NEAR(box->transform().Position().x, 2, 1e-3f);
}

// No step runs in this test, so the queries must see new, relayered and deactivated colliders
// without one.
TEST_F(ContactTest, PointQueryPicksTheFrontMostMatchingCollider) {
  GameObject* back = Block("back", {0, 0}, {2, 2});
  back->SetLayer(3);
  GameObject* front = Block("front", {0.5f, 0}, {2, 2});
  front->SetLayer(4);
  GameObject* edge = engine.CreateObject("edge");
  edge->AddComponent<EdgeCollider>()->SetPoints({{-5, 0.2f}, {5, 0.2f}});
  auto* backCollider = back->GetComponent<BoxCollider>();
  auto* frontCollider = front->GetComponent<BoxCollider>();

  // The point lies inside both boxes and exactly on the edge at y = 0.2. The edge encloses no area
  // and must not be reported.
  EXPECT_EQ(world->OverlapPoint({0.2f, 0.2f}), frontCollider);
  // The mask has one bit per layer; 1u << 3 admits layer 3 and so skips the front box on layer 4.
  EXPECT_EQ(world->OverlapPoint({0.2f, 0.2f}, 1u << 3), backCollider);
  EXPECT_EQ(world->OverlapPoint({-0.8f, 0}), backCollider);
  EXPECT_EQ(world->OverlapPoint({9, 9}), nullptr);
  EXPECT_EQ(world->OverlapPointAll({0.2f, 0.2f}), (std::vector<Collider*>{frontCollider, backCollider}));

  // The trigger reaches 0.25 from the centre, so it covers (0.2, 0.2) too, and it must come before
  // both older boxes.
  GameObject* trigger = Block("trigger", {0, 0}, {0.5f, 0.5f}, true);
  EXPECT_EQ(world->OverlapPoint({0, 0}), trigger->GetComponent<BoxCollider>());
  front->SetActive(false);
  EXPECT_EQ(world->OverlapPointAll({0.2f, 0.2f}),
            (std::vector<Collider*>{trigger->GetComponent<BoxCollider>(), backCollider}));
}

}  // namespace
}  // namespace eng
