#include <algorithm>

#include "PhysicsFixture.h"
#include "Ragdoll.h"
#include "platform/physics/DistanceJoint.h"
#include "platform/physics/HingeJoint.h"

namespace eng {
namespace {

using JointTest = PhysicsTest;

TEST_F(JointTest, HingeStopsAtLimitsThatChangeAndToggleAtRunTime) {
  world->SetGravity({0, 0});
  GameObject* arm = Body("arm", {1, 0}, {2, 0.2f});
  auto* hinge = arm->AddComponent<HingeJoint>();  // no connected body: pinned to the world
  hinge->SetAnchor({-1, 0});
  hinge->SetLimits(45, -30);  // either order
  EXPECT_EQ(hinge->lowerAngle(), -30);
  EXPECT_EQ(hinge->upperAngle(), 45);
  hinge->SetUseLimits(true);
  hinge->SetMaxMotorTorque(1000);
  hinge->SetMotorSpeed(90);
  hinge->SetUseMotor(true);

  Run(100);  // two seconds of motor would be 180 degrees
  EXPECT_NEAR(hinge->jointAngle(), 45, 2.5f);
  EXPECT_NEAR(Rb(arm).rotation(), hinge->jointAngle(), 1e-3f);  // positive speed turns this body counter-clockwise
  Vec2 tip = arm->transform().TransformPoint({-1, 0});
  EXPECT_NEAR(tip.x, 0, 0.01f);
  EXPECT_NEAR(tip.y, 0, 0.01f);

  hinge->SetLimits(-10, 20);
  Run(50);
  EXPECT_NEAR(hinge->jointAngle(), 20, 2.5f);  // Box2D lets a pushed limit give by its 2 degree slop

  hinge->SetUseLimits(false);
  Run(50);
  EXPECT_GT(hinge->jointAngle(), 50);

  // Wind it round twice, then switch limits on: it stops on the turn it is on instead of unwinding.
  hinge->SetMotorSpeed(1440);
  Run(50);
  ASSERT_GT(Rb(arm).rotation(), 720);
  hinge->SetMotorSpeed(0);
  hinge->SetLimits(-30, 45);
  float before = Rb(arm).rotation();
  hinge->SetUseLimits(true);
  Run(50);
  EXPECT_GE(hinge->jointAngle(), -31);
  EXPECT_LE(hinge->jointAngle(), 46);
  EXPECT_LT(std::fabs(Rb(arm).rotation() - before), 180);
}

TEST_F(JointTest, DisabledHingeLetsGoAndSnapsBackWhenEnabled) {
  GameObject* upper = Body("upper", {0, 0}, {0.2f, 1});
  upper->AddComponent<HingeJoint>()->SetAnchor({0, 0.5f});
  GameObject* lower = Body("lower", {0, -1}, {0.2f, 1});
  auto* hinge = lower->AddComponent<HingeJoint>();
  hinge->SetAnchor({0, 0.5f});
  hinge->SetConnectedBody(&Rb(upper));
  EXPECT_NEAR(hinge->connectedAnchor().y, -0.5f, 1e-5f);  // worked out where the anchors meet
  auto gap = [&] {
    return Vec2::Distance(lower->transform().TransformPoint(hinge->anchor()),
                          upper->transform().TransformPoint(hinge->connectedAnchor()));
  };
  Run(20);
  EXPECT_LT(gap(), 0.01f);

  hinge->SetEnabled(false);
  EXPECT_FALSE(hinge->isConnected());
  Run(20);
  EXPECT_GT(gap(), 0.5f);

  hinge->SetEnabled(true);
  Run(10);
  EXPECT_LT(gap(), 0.02f);

  // A connected body that is destroyed takes the joint with it; the part is then free, not pinned.
  engine.Destroy(upper);
  Run(1);
  EXPECT_FALSE(hinge->isConnected());
  float y = lower->transform().Position().y;
  Run(10);
  EXPECT_LT(lower->transform().Position().y, y - 0.1f);
}

TEST_F(JointTest, DistanceJointAsRopeAndReconnected) {
  GameObject* ball = Ball("ball", {1.5f, 0}, 0.1f);
  auto* rope = ball->AddComponent<DistanceJoint>();
  rope->SetAutoConfigureDistance(false);
  rope->SetDistance(2);
  rope->SetMaxDistanceOnly(true);
  rope->SetConnectedAnchor({0, 0});  // a world point
  float longest = 0;
  for (int i = 0; i < 150; ++i) {
    Run(1);
    longest = std::max(longest, ball->transform().Position().Length());
  }
  EXPECT_LT(longest, 2.02f);
  EXPECT_GT(ball->transform().Position().Length(), 1.95f);  // slack at first, then hanging from it

  GameObject* post = Body("post", {5, 0});
  Rb(post).SetBodyType(RigidbodyType::Kinematic);
  rope->SetAutoConfigureDistance(true);
  float distance = Vec2::Distance(ball->transform().Position(), post->transform().Position());
  rope->SetConnectedBody(&Rb(post));
  EXPECT_NEAR(rope->distance(), distance, 1e-4f);
  Run(100);
  EXPECT_LE(Vec2::Distance(ball->transform().Position(), post->transform().Position()), distance + 0.02f);
}

TEST_F(JointTest, BalancedRagdollRestsStillAndHoldsTogetherWhenHitHard) {
  world->SetLayerCollision(8, 8, false);
  Block("ground", {0, -0.5f}, {40, 1});
  Ragdoll fighter = BuildRagdoll(engine, {0, 0}, 8);
  ASSERT_EQ(fighter.parts.size(), 12u);
  ASSERT_EQ(fighter.hinges.size(), 11u);
  auto worstGap = [&] {
    float worst = 0;
    for (HingeJoint* h : fighter.hinges)
      worst = std::max(worst, Vec2::Distance(h->transform().TransformPoint(h->anchor()),
                                             h->connectedBody()->transform().TransformPoint(h->connectedAnchor())));
    return worst;
  };
  auto fastest = [&] {
    float v = 0, w = 0;
    for (Rigidbody* rb : fighter.parts) {
      v = std::max(v, rb->velocity().Length());
      w = std::max(w, std::fabs(rb->angularVelocity()));
    }
    return std::pair{v, w};
  };

  Run(150);
  float v = 0, w = 0;
  for (int i = 0; i < 100; ++i) {
    Run(1);
    v = std::max(v, fastest().first);
    w = std::max(w, fastest().second);
  }
  EXPECT_LT(v, 0.03f);  // standing still, no jitter
  EXPECT_LT(w, 5);
  EXPECT_LT(worstGap(), 0.005f);

  // Blows that fling the hand at 20 m/s and slam arms and legs into their limits, every 0.2 s.
  auto overshoot = [&] {
    float worst = 0;
    for (HingeJoint* h : fighter.hinges)
      worst = std::max({worst, h->lowerAngle() - h->jointAngle(), h->jointAngle() - h->upperAngle()});
    return worst;
  };
  float gapDuringHits = 0, speedDuringHits = 0, overshootDuringHits = 0;
  for (int i = 0; i < 100; ++i) {
    if (i % 10 == 0) {
      float side = (i / 10) % 2 ? 1.0f : -1.0f;
      fighter.hand->AddForce({side * 10, 5}, ForceMode::Impulse);
      fighter.parts[9]->AddForce({-side * 15, 0}, ForceMode::Impulse);
      fighter.parts[5]->AddTorque(side * 1.5f, ForceMode::Impulse);
    }
    Run(1);
    gapDuringHits = std::max(gapDuringHits, worstGap());
    speedDuringHits = std::max(speedDuringHits, fastest().first);
    overshootDuringHits = std::max(overshootDuringHits, overshoot());
  }
  EXPECT_LT(gapDuringHits, 0.1f);
  EXPECT_LT(speedDuringHits, 30);      // nothing flung off at solver-explosion speeds
  EXPECT_LT(overshootDuringHits, 20);  // a limb at 20 m/s briefly passes its limit, then is pulled back

  Run(250);
  EXPECT_LT(overshoot(), 3);
  EXPECT_LT(worstGap(), 0.01f);
  EXPECT_NEAR(fighter.chest->rotation(), 0, 5);  // back upright
  EXPECT_NEAR(fighter.chest->position().y, 1.65f, 0.2f);
}

}  // namespace
}  // namespace eng
