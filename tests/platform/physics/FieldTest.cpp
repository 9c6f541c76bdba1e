#include "PhysicsFixture.h"
#include "platform/physics/AreaEffector.h"
#include "platform/physics/PointEffector.h"

namespace eng {
namespace {

using FieldTest = PhysicsTest;

TEST_F(FieldTest, PointFieldPushesOnlyMaskedLayersAndCanBeReAimed) {
  world->SetGravity({0, 0});
  GameObject* field = engine.CreateObject("field");
  auto* circle = field->AddComponent<CircleCollider>();
  circle->SetIsTrigger(true);
  circle->SetRadius(2);
  auto* push = field->AddComponent<PointEffector>();
  push->SetForceMagnitude(10);
  push->SetColliderMask(1u << 11);
  push->SetEnabled(false);
  GameObject* red = Ball("red", {1, 0}, 0.2f);
  red->SetLayer(11);
  GameObject* blue = Ball("blue", {-1, 0}, 0.2f);
  blue->SetLayer(8);
  GameObject* far = Ball("far", {0, 3}, 0.2f);
  far->SetLayer(11);
  Run(60);
  ASSERT_FALSE(Rb(red).IsAwake());  // a field switched on over sleeping bodies must still find them

  push->SetEnabled(true);
  Run(10);
  EXPECT_GT(Rb(red).velocity().x, 0.5f);
  EXPECT_NEAR(Rb(red).velocity().y, 0, 1e-4f);
  EXPECT_EQ(Rb(blue).velocity(), Vec2{});
  EXPECT_EQ(Rb(far).velocity(), Vec2{});

  push->SetColliderMask(1u << 8);
  Vec2 redVelocity = Rb(red).velocity();
  Run(1);
  EXPECT_LT(Rb(blue).velocity().x, 0);  // from the very next step
  EXPECT_EQ(Rb(red).velocity(), redVelocity);

  push->SetForceMagnitude(-10);  // pulls instead
  float outward = Rb(blue).velocity().x;
  Run(1);
  EXPECT_GT(Rb(blue).velocity().x, outward);

  push->SetFalloff(PointEffector::Falloff::Linear);
  blue->transform().SetPosition({-1.9f, 0});  // near the edge the push fades out
  Rb(blue).SetVelocity({});
  Run(1);
  EXPECT_GT(Rb(blue).velocity().x, 0);
  EXPECT_LT(Rb(blue).velocity().x, 10 * 0.02f * 0.1f / Rb(blue).mass());
}

TEST_F(FieldTest, AreaFieldPushesAlongItsAngleWorldOrLocal) {
  GameObject* field = Block("field", {0, 0}, {4, 4}, true);
  auto* lift = field->AddComponent<AreaEffector>();
  lift->SetForceAngle(90);
  lift->SetForceMagnitude(2 * 9.81f);  // twice the weight of a unit mass
  GameObject* inside = Ball("inside", {0, 0}, 0.2f);
  GameObject* outside = Ball("outside", {10, 0}, 0.2f);
  Run(10);
  EXPECT_GT(Rb(inside).velocity().y, 0);
  EXPECT_LT(Rb(outside).velocity().y, 0);

  field->transform().SetRotation(90);  // the local angle now points left
  world->SetGravity({0, 0});
  inside->transform().SetPosition({0, 0});
  Rb(inside).SetVelocity({});
  Run(2);
  EXPECT_LT(Rb(inside).velocity().x, 0);
  EXPECT_NEAR(Rb(inside).velocity().y, 0, 1e-3f);

  lift->SetUseGlobalAngle(true);
  lift->SetForceMagnitude(0);
  lift->SetDrag(1000);  // thick enough to stop it in one step
  Rb(inside).SetVelocity({3, 0});
  Run(1);
  EXPECT_LT(Rb(inside).velocity().Length(), 0.2f);
}

TEST_F(FieldTest, FieldSeesLayersTheMatrixKeepsApartButRaisesNoEventsForThemAndForgetsWhatLeaves) {
  world->SetGravity({0, 0});
  world->SetLayerCollision(0, 11, false);
  GameObject* field = Block("field", {0, 0}, {4, 4}, true);
  auto* log = field->AddComponent<EventLog>();
  auto* push = field->AddComponent<AreaEffector>();
  push->SetForceMagnitude(1);
  GameObject* apart = Ball("apart", {0, 1}, 0.2f);
  apart->SetLayer(11);
  GameObject* seen = Ball("seen", {0, -1}, 0.2f);
  Run(3);
  EXPECT_GT(Rb(apart).velocity().x, 0);
  EXPECT_GT(Rb(seen).velocity().x, 0);
  ASSERT_EQ(log->entries.size(), 1u);  // only the pair the matrix allows
  EXPECT_EQ(log->entries[0].collision.other.get(), seen);

  engine.Destroy(seen);  // its overlap ends with it; the field must not push what is gone
  apart->transform().SetPosition({10, 1});
  Run(2);
  Vec2 v = Rb(apart).velocity();
  Run(5);
  EXPECT_EQ(Rb(apart).velocity(), v);
}

}  // namespace
}  // namespace eng
