// The guns, the rocket launcher and the bombs built from their templates: held fire and big shots
// in the hand of the game's own fighter, blasts, fuses and lasting-effect bullets on stand-ins.
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>

#include "BrokenTemplates.h"
#include "WeaponFixture.h"
#include "platform/core/Content.h"
#include "platform/core/ContentError.h"
#include "platform/render/SpriteRenderer.h"
#include "weapons/CollisionWeapon.h"
#include "weapons/DestroyInTime.h"
#include "weapons/WeaponCatalogue.h"
#include "weapons/ranged/Bazouka.h"
#include "weapons/ranged/BombExplosion.h"
#include "weapons/ranged/Gun.h"
#include "weapons/ranged/Sniper.h"
#include "weapons/ranged/arrow.h"
#include "weapons/ranged/bomb.h"

namespace {

float Degrees(eng::Vec2 v) {
  return std::atan2(v.y, v.x) * 57.29578f;
}

// Fighter 1 is the game's own ragdoll on a floor, aiming with the left stick.
class GunTest : public WeaponFixture {
 protected:
  void SetUp() override {
    Session(GameMode::QuickPlay);
    blue = AddGameFighter(false, 0);
    gameManager->OnePlayer = false;
  }

  template <typename T>
  T* Equip(int number) {
    T* weapon = EquipWeapon<T>(blue, number);
    engine.RunFrames(101);  // past the first 100 steps, when nothing fires
    return weapon;
  }

  // Holds the stick for `steps` and gives the steps (counted from 0) at which a shot left.
  std::vector<int> HeldShots(const AutoFire& fire, int steps) {
    std::vector<int> at;
    blue.left->Hold({0.3f, 0.05f});  // gently: the stick also walks the fighter
    for (int step = 0; step < steps; ++step) {
      int before = fire.shotsFired;
      engine.RunFrames(1);
      if (fire.shotsFired != before) at.push_back(step);
    }
    return at;
  }

  static std::vector<int> Gaps(const std::vector<int>& at) {
    std::vector<int> gaps;
    for (size_t i = 1; i < at.size(); ++i) gaps.push_back(at[i] - at[i - 1]);
    return gaps;
  }

  Fighter blue;
};

TEST_F(GunTest, ThePistolFiresMagazinesWhileHeldAndABigFanOnRelease) {
  auto* gun = Equip<Gun>(4);
  ASSERT_NE(gun, nullptr);
  std::vector<int> at = HeldShots(gun->fire, 390);
  // Four shots 40 steps apart, 110 steps of reload, four more.
  EXPECT_EQ(Gaps(at), (std::vector<int>{40, 40, 40, 110, 40, 40, 40}));
  EXPECT_EQ(gun->powerMovesFired, 0) << "held fire is not the power move";

  blue.left->Release();
  engine.RunFrames(1);
  ASSERT_EQ(gun->powerMovesFired, 1);
  EXPECT_EQ(gun->Cooldown, Gun::kCooldown);
  eng::Vec2 along = gun->DefaultPowerDirection();
  std::vector<float> turns;
  for (int i = 0; i < 3; ++i) {
    eng::GameObject* big = gun->SuperBullet[i].get();
    ASSERT_TRUE(big->activeSelf()) << i;
    eng::Vec2 v = big->GetComponent<eng::Rigidbody>()->velocity();
    turns.push_back(std::remainder(Degrees(v) - Degrees(along), 360.0f));
    EXPECT_GT(v.Length(), 40) << "the big shot flies faster than a bullet";
  }
  EXPECT_NEAR(turns[0], 0, 2);
  EXPECT_NEAR(turns[1], 10, 2);
  EXPECT_NEAR(turns[2], -10, 2);
  EXPECT_FALSE(gun->SuperBullet[3]) << "a pistol's fan is three";
  // While the big shot cools down, held fire goes on (after the reload that was running).
  int shots = gun->fire.shotsFired;
  HeldShots(gun->fire, 120);
  EXPECT_GT(gun->fire.shotsFired, shots);
}

TEST_F(GunTest, TheArmBladeNeverShootsWhenHeldAndFansFive) {
  auto* blade = Equip<Gun>(31);
  ASSERT_NE(blade, nullptr);
  EXPECT_TRUE(blade->isArmBlade);
  EXPECT_TRUE(HeldShots(blade->fire, 200).empty());
  blue.left->Release();
  engine.RunFrames(1);
  for (const auto& shard : blade->SuperBullet) EXPECT_TRUE(shard->activeSelf());
}

TEST_F(GunTest, TheSniperFiresEvery55StepsWithoutReloadAndItsRoundHurts) {
  // A stand-in opponent, put in the way of a round later, whose torso takes the round's damage.
  Fighter red = AddFighter(true, {30, 5});
  red.torso->gameObject().SetTag("pointfaible");
  red.torso->SetGravityScale(0);
  red.torso->gameObject().GetComponent<eng::CircleCollider>()->SetRadius(0.6f);
  auto* sniper = Equip<Sniper>(21);
  ASSERT_NE(sniper, nullptr);
  EXPECT_EQ(sniper->gunsprite->color, Sniper::kBlueSight) << "ready";
  std::vector<int> at = HeldShots(sniper->fire, 290);
  EXPECT_EQ(Gaps(at), (std::vector<int>(at.size() - 1, 55)));
  EXPECT_GE(at.size(), 6u);

  int shots = sniper->fire.shotsFired;
  while (sniper->fire.shotsFired == shots) engine.RunFrames(1);
  // The round just fired is the one nearest the muzzle.
  eng::Vec2 muzzle = sniper->positionDirection->transform().Position();
  eng::GameObject* round = nullptr;
  auto away = [&](eng::GameObject* b) { return (b->transform().Position() - muzzle).Length(); };
  for (const auto& b : sniper->fire.arrow.elements())
    if (b->activeSelf() && (!round || away(b.get()) < away(round))) round = b.get();
  ASSERT_NE(round, nullptr);
  eng::Vec2 v = round->GetComponent<eng::Rigidbody>()->velocity();
  red.torso->SetPosition(round->transform().Position() + v.Normalized() * 3);
  red.torso->SetVelocity({});
  blue.left->Release();
  float hp = red.bar->Hp;
  engine.RunFrames(10);
  EXPECT_NEAR(hp - red.bar->Hp, round->GetComponent<CollisionWeapon>()->DAMAGE / 1.5f, 1e-3);
  EXPECT_TRUE(round->GetComponent<arrow>()->HasTouch || !round->activeSelf()) << "the round sticks and goes";

  // The big shot: the sight goes dark until the rifle is ready again.
  engine.RunFrames(1);
  EXPECT_EQ(sniper->powerMovesFired, 1);
  EXPECT_EQ(sniper->gunsprite->color, Sniper::kSpentSight);
  EXPECT_TRUE(sniper->SuperBullet->activeSelf());
}

TEST_F(GunTest, ARocketBurstsWhereItLandsAndTheBigShotDownwardLiftsTheShooter) {
  auto* launcher = Equip<Bazouka>(26);
  ASSERT_NE(launcher, nullptr);
  blue.left->Hold({0, -1});
  engine.RunFrames(60);
  ASSERT_GE(launcher->fire.shotsFired, 1);
  eng::GameObject* blast = launcher->gameObject().FindChild("Blast 1");
  ASSERT_NE(blast, nullptr);
  int waited = 0;
  while (!blast->activeSelf() && waited++ < 60) engine.RunFrames(1);
  ASSERT_TRUE(blast->activeSelf()) << "the rocket hit the floor";
  EXPECT_LT(blast->transform().Position().y, 1.0f) << "at the floor";

  // Aimed straight down, the big shot is a rocket jump.
  engine.RunFrames(40);
  float before = blue.torso->position().y;
  blue.left->Release();
  engine.RunFrames(1);
  ASSERT_EQ(launcher->powerMovesFired, 1);
  EXPECT_EQ(launcher->PowerRecul, Bazouka::kRocketJump);
  engine.RunFrames(12);
  EXPECT_GT(blue.torso->position().y - before, 0.5f);
  EXPECT_GT(blue.torso->velocity().y, 2);
}

// Stand-ins without gravity: blasts and bullets meet bodies exactly where they are put.
class ProjectileTest : public WeaponFixture {
 protected:
  void SetUp() override {
    Session(GameMode::QuickPlay);
    red = AddFighter(true, {20, 0});
    blue = AddFighter(false, {0, 0});
  }

  eng::GameObject* Build(int number) {
    WeaponCatalogue::Equipped w = WeaponCatalogue::Main().Create(number, false, blue.bout);
    engine.RunFrames(1);
    return w.main;
  }

  eng::Rigidbody* Target(eng::Vec2 at, const char* tag = "membre") {
    eng::Engine::BuildBatch batch(engine);
    eng::GameObject* o = engine.CreateObject("Target", red.root);
    o->SetLayer(WeaponLayers::RedBody);
    o->SetTag(tag);
    o->transform().SetPosition(at);
    o->AddComponent<eng::CircleCollider>()->SetRadius(0.3f);
    return o->AddComponent<eng::Rigidbody>();
  }

  Fighter red, blue;
};

TEST_F(ProjectileTest, ABlastPushesHarderTheNearerABodyIs) {
  eng::GameObject* launcher = Build(26);
  eng::GameObject* blast = launcher->FindChild("Blast 1");
  eng::Vec2 centre{0, 30};
  eng::Rigidbody* near = Target(centre + eng::Vec2{1, 0});
  eng::Rigidbody* far = Target(centre + eng::Vec2{-2.4f, 0});
  eng::Rigidbody* outside = Target(centre + eng::Vec2{0, 4});
  engine.RunFrames(1);
  blast->transform().SetPosition(centre);
  blast->SetActive(true);
  engine.RunFrames(8);
  float n = near->velocity().Length(), f = far->velocity().Length();
  EXPECT_GT(n, 1.5f * f);
  EXPECT_GT(f, 0.5f);
  EXPECT_GT(near->velocity().x, 0) << "away from the centre";
  EXPECT_LT(far->velocity().x, 0);
  EXPECT_LT(outside->velocity().Length(), 0.05f);
}

TEST_F(ProjectileTest, ABombBlowsUpWhenItsFuseIsSpentAndSoonerWhenKnocked) {
  auto* thrower = Build(15)->GetComponent<bomb>();
  ASSERT_NE(thrower, nullptr);
  // Thrown into free air: nothing touched, it goes off after its whole fuse.
  thrower->Power = {0, 1};
  thrower->DoAttack();
  eng::GameObject* first = thrower->SuperBullet.elements()[0].get();
  ASSERT_TRUE(first->activeSelf());
  eng::GameObject* blast = first->GetComponent<BombExplosion>()->Explosion.get();
  int fuse = first->GetComponent<DestroyInTime>()->timeToDesactive, steps = 0;
  while (first->activeSelf() && steps < 400) {
    engine.RunFrames(1);
    ++steps;
  }
  EXPECT_EQ(steps, fuse);
  ASSERT_TRUE(blast->activeSelf());
  EXPECT_LT((blast->transform().Position() - first->transform().Position()).Length(), 0.3f) << "where the bomb was";

  // Thrown between two walls it keeps bouncing off: every knock triples the burnt fuse.
  for (float x : {3.0f, -3.0f}) {
    eng::Engine::BuildBatch batch(engine);
    eng::GameObject* wall = engine.CreateObject("Wall");
    wall->SetTag("mur");
    wall->transform().SetPosition({x, 0});
    wall->AddComponent<eng::BoxCollider>()->SetSize({0.5f, 20});
  }
  thrower->Power = {1, 0};
  thrower->Cooldown = 0;
  thrower->DoAttack();
  eng::GameObject* second = thrower->SuperBullet.elements()[0].get();  // the first bomb is back in the pool
  steps = 0;
  while (second->activeSelf() && steps < 400) {
    engine.RunFrames(1);
    ++steps;
  }
  EXPECT_LT(steps, fuse * 2 / 3);
  EXPECT_TRUE(second->GetComponent<BombExplosion>()->Explosion->activeSelf());
}

// The three bullets with lasting effects: each hit takes its ticks a second apart; the draining
// one also heals its shooter, once per flight.
TEST_F(ProjectileTest, LastingEffectBulletsTakeThreeTicksASecondApart) {
  struct Case {
    const char* type;
    bool trigger;
    float heal;  // of the shooter per tick
  } cases[] = {{"BulletLeblanc", true, 0}, {"BulletTeemo", false, 0}, {"BulletQuyKiem", true, 0.025f}};
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    x += 10;
    eng::Rigidbody* target = Target({x, 40});
    target->SetGravityScale(0);
    eng::GameObject* bullet;
    {
      eng::Engine::BuildBatch batch(engine);
      nlohmann::json j = {{"name", "Shot"},
                          {"layer", WeaponLayers::BlueWeapon},
                          {"components",
                           {{{"type", "Rigidbody"}, {"mass", 0.1}, {"gravityScale", 0}},
                            {{"type", "CircleCollider"}, {"radius", 0.1}, {"isTrigger", c.trigger}},
                            {{"type", c.type}}}}};
      bullet = eng::ObjectTemplate::Build(j, "shot", nullptr);
      bullet->transform().SetPosition({x - 2, 40});
    }
    engine.RunFrames(1);
    bullet->GetComponent<eng::Rigidbody>()->SetVelocity({20, 0});
    red.bar->Hp = 1;
    blue.bar->Hp = 0.5f;
    engine.RunFrames(10);
    EXPECT_NEAR(red.bar->Hp, 0.95f, 1e-4) << "the first tick at once";
    engine.RunFrames(50);
    EXPECT_NEAR(red.bar->Hp, 0.90f, 1e-4);
    engine.RunFrames(50);
    EXPECT_NEAR(red.bar->Hp, 0.85f, 1e-4);
    engine.RunFrames(60);
    EXPECT_NEAR(red.bar->Hp, 0.85f, 1e-4) << "three ticks only";
    EXPECT_NEAR(blue.bar->Hp, 0.5f + 3 * c.heal, 1e-4);
    engine.Destroy(bullet);
    engine.Destroy(&target->gameObject());
    engine.RunFrames(100);  // every burn is over
  }
}

// Box2D sweeps every moving body against the still arena, but against another moving body (a
// fighter's thin forearm) only a bullet-flagged one: each projectile must strike both.
TEST_F(ProjectileTest, NoProjectilePassesThroughAWallOrALimbAtTopSpeed) {
  {
    eng::Engine::BuildBatch batch(engine);
    eng::GameObject* wall = engine.CreateObject("Wall");
    wall->SetTag("mur");
    wall->transform().SetPosition({0, -60});
    wall->AddComponent<eng::BoxCollider>()->SetSize({0.2f, 40});
  }
  // 100 units a second is as fast as the physics lets anything move (2 units a step).
  for (int number : {4, 15, 21, 26, 31, 32, 39, 42, 44}) {
    eng::GameObject* weapon = Build(number);
    for (eng::GameObject* shot : weapon->children()) {
      auto* body = shot->GetComponent<eng::Rigidbody>();
      if (!body || (!shot->GetComponent<arrow>() && !shot->GetComponent<BombExplosion>())) continue;
      SCOPED_TRACE(std::to_string(number) + " " + shot->name());
      for (bool limb : {false, true}) {
        eng::Rigidbody* arm = nullptr;
        if (limb) {
          eng::Engine::BuildBatch batch(engine);
          eng::GameObject* o = engine.CreateObject("Forearm", red.root);
          o->SetLayer(WeaponLayers::RedBody);
          o->SetTag("membre");
          o->transform().SetPosition({-1.5f, -60});
          o->AddComponent<eng::BoxCollider>()->SetSize({0.12f, 1});
          arm = o->AddComponent<eng::Rigidbody>();
          arm->SetGravityScale(0);
        }
        shot->transform().SetWorldPose({-3, -60}, 0);
        shot->SetActive(true);
        engine.RunFrames(1);
        body->SetVelocity({100, 0});
        engine.RunFrames(6);
        EXPECT_LT(shot->transform().Position().x, 0) << "went through the wall";
        if (arm) {
          EXPECT_GT(arm->position().x, -1.3f) << "went through the forearm";
          engine.Destroy(&arm->gameObject());
        }
        shot->SetActive(false);
        engine.RunFrames(1);
      }
    }
    engine.Destroy(weapon);
    engine.RunFrames(1);
  }
}

TEST_F(ProjectileTest, ABrokenRangedTemplateNamesTheFilePathAndExpectation) {
  using broken::Child, broken::Component;
  broken::ExpectRefused(
      engine,
      {
          {"weapons/ranged/Shoot1.json", [](auto& j) { Component(j, "Gun").erase("SuperBullet2"); },
           "SuperBullet2: expected a big-shot bullet of the gun"},
          {"weapons/ranged/Shoot1.json", [](auto& j) { Component(j, "Gun")["arrow"][1] = "Nowhere"; },
           "arrow[1]: no bullet object at path 'Nowhere'"},
          {"weapons/ranged/Shoot1.json", [](auto& j) { Component(j, "Gun").erase("arrow"); },
           "arrow: expected the list of the gun's bullets"},
          {"weapons/ranged/Megaman1.json", [](auto& j) { Component(j, "Megaman").erase("Laser"); },
           "Laser: expected the beam object"},
          {"weapons/ranged/Bazouka1.json", [](auto& j) { Component(j, "Bazouka")["interval"] = 0; }, "interval"},
          {"weapons/ranged/Bomb1.json", [](auto& j) { Component(j, "bomb")["SuperBullet"] = nlohmann::json::array(); },
           "SuperBullet: expected the list of the bombs"},
          {"weapons/ranged/Bomb1.json",
           [](auto& j) { Component(Child(j, "Bomb Blast 1"), "BombEffector").erase("Effet"); },
           "Effet: expected the blast's effect object"},
          {"weapons/ranged/GunTeemo1.json", [](auto& j) { Component(Child(j, "Bullet 1"), "BulletTeemo")["dame"] = 2; },
           "dame"},
      });
}

}  // namespace
