// Pools shoot their pre-made copies in turn, take back the oldest while all are in flight, put away
// copies that flew out of the world, and never make more.
#include <nlohmann/json.hpp>

#include "WeaponFixture.h"
#include "platform/core/ObjectTemplate.h"
#include "weapons/ProjectilePool.h"

namespace {

// Shoots from small pools and checks which copy comes back, its pose and speed, and whether it is
// active. Copies enter a pool through Add, one built object at a time, or through Fill, from a
// template path; Shoot then hands them out and ReturnStrays switches off those too far from a
// given point.
class ProjectilePoolTest : public WeaponFixture {};

TEST_F(ProjectilePoolTest, ShotsReuseTheCopiesAndTakeBackTheOldestWhileAllFly) {
  ProjectilePool pool;
  eng::GameObject* weapon = engine.CreateObject("Launcher");
  for (int i = 0; i < 2; ++i) {
    eng::GameObject* arrow = eng::ObjectTemplate::Build(nlohmann::json::parse(R"({ "name": "Arrow", "active": false,
                                    "components": [ { "type": "Rigidbody", "mass": 0.5 },
                                                    { "type": "CircleCollider", "radius": 0.1 } ] })"),
                                                        "arrow", weapon);
    pool.Add(arrow);
  }
  engine.RunFrames(1);
  // Taken once both copies exist, so a larger count at the end would mean that a shot created an
  // object.
  size_t objects = engine.objects().size();

  eng::GameObject* first = pool.Shoot({1, 2}, 30, {1, 0});
  eng::GameObject* second = pool.Shoot({3, 4}, 0, {0, 1});
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->transform().Position(), eng::Vec2(1, 2));
  EXPECT_FLOAT_EQ(first->transform().Rotation(), 30);
  // The last argument of Shoot acts as an impulse: 1 divided by the mass of 0.5 gives a speed of
  // 2.
  EXPECT_NEAR(first->GetComponent<eng::Rigidbody>()->velocity().x, 1 / 0.5f, 1e-4);
  engine.RunFrames(5);
  // Both copies are in flight: the one shot first is taken back, never the newer one.
  eng::GameObject* again = pool.Shoot({5, 5}, 0, {0, 1});
  EXPECT_EQ(again, first);
  // Taking back the first copy made the second the oldest, so the turn passes to it and then
  // returns to the first.
  EXPECT_EQ(pool.Shoot({6, 6}, 0, {0, 1}), second);
  EXPECT_EQ(pool.Shoot({5, 5}, 0, {0, 1}), first);
  engine.RunFrames(1);
  // This copy once flew at 2 along x, and its later shots push only upward, so any x speed left
  // here would come from the earlier flight.
  EXPECT_NEAR(again->GetComponent<eng::Rigidbody>()->velocity().x, 0, 1e-4) << "each shot starts from rest";
  EXPECT_NEAR(again->transform().Position().x, 5, 0.01f);
  EXPECT_EQ(engine.objects().size(), objects);
}

TEST_F(ProjectilePoolTest, FillMakesInactiveCopiesOfATemplate) {
  ProjectilePool pool;
  pool.Fill("weapons/parts/Sparks.json", 3, engine.CreateObject("Launcher"));
  ASSERT_EQ(pool.elements().size(), 3u);
  for (const auto& e : pool.elements()) EXPECT_FALSE(e->activeSelf());
  EXPECT_NE(pool.Shoot({0, 0}, 0, {}), nullptr);
}

TEST_F(ProjectilePoolTest, ACopyThatLeftTheWorldIsPutAway) {
  ProjectilePool pool;
  eng::GameObject* launcher = engine.CreateObject("Launcher");
  pool.Fill("weapons/parts/Sparks.json", 2, launcher);
  eng::GameObject* near = pool.Shoot({10, 0}, 0, {});
  // One unit past the limit, measured from the origin that ReturnStrays gets below.
  eng::GameObject* far = pool.Shoot({0, -ProjectilePool::kWorldReach - 1}, 0, {});
  pool.ReturnStrays({0, 0});
  EXPECT_TRUE(near->activeSelf());
  EXPECT_FALSE(far->activeSelf());
}

}  // namespace
