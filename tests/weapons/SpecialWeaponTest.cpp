// The special weapons built from their templates on the game's fighters: the random powers, the
// energy blade's beam, the grappling hook, the portal pair, the wand's teleport and the shield bubble.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "WeaponFixture.h"
#include "platform/core/ContentError.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "weapons/BouclierAbility.h"
#include "weapons/DestroyInTime.h"
#include "weapons/WeaponCatalogue.h"
#include "weapons/special/Baguette.h"
#include "weapons/special/EnergyBlade.h"
#include "weapons/special/Guitarre.h"
#include "weapons/special/InfinityGauntlet.h"
#include "weapons/special/IronHand.h"
#include "weapons/special/MeteoreApparition.h"
#include "weapons/special/Pioche.h"
#include "weapons/special/Portal.h"
#include "weapons/special/PortalGun.h"
#include "weapons/special/grappin.h"
#include "weapons/special/teleport.h"

namespace {

// Gives the blue fighter one special weapon at a time, calls DoAttack directly instead of steering
// the stick, and counts physics steps until an effect must begin or end. Equip comes first in
// these tests because it also runs the opening steps; after it a test may overwrite StatePower or
// power to choose the move it needs. The red fighter serves as the target, or is parked far off
// when it would be in the way. PortalTest builds on this with a pair of portals that it can place
// by hand.
class SpecialWeaponTest : public WeaponFixture {
 protected:
  void SetUp() override {
    blue = AddGameFighter(false, -4);
    red = AddGameFighter(true, 4);
    gameManager->OnePlayer = false;
  }

  // The steps run even when the weapon comes back null, so the caller has to check the result
  // before using it.
  template <typename T>
  T* Equip(int number) {
    T* weapon = EquipWeapon<T>(blue, number);
    engine.RunFrames(101);  // past the first 100 steps, when nothing arms
    return weapon;
  }

  eng::GameObject* Under(eng::Component* weapon, const char* name) { return weapon->gameObject().FindDescendant(name); }
  // The wand fires its teleport marker without gravity, so the carry goes where the marker flew;
  // null when the wand could not be equipped.
  eng::GameObject* FireWandTeleport() {
    auto* wand = Equip<Baguette>(5);
    if (!wand) return nullptr;
    world->SetGravity({0, 0});
    // Overwrites the randomly drawn power, so the next move is sure to be the teleport.
    wand->StatePower = Baguette::kTeleport;
    wand->DoAttack();
    return Under(wand, "Marker");
  }
  // The red fighter out of the way, unsteered.
  void ParkRed() {
    // With its steering on, the computer could walk the fighter back into the way.
    red.steering->SetEnabled(false);
    // Each body shifts by the same offset, which keeps the ragdoll's pose; moving the torso alone
    // would tear it away from its limbs.
    for (eng::Rigidbody* b : red.root->GetComponentsInChildren<eng::Rigidbody>())
      b->SetPosition(b->position() + eng::Vec2{40, 0});
  }
  static bool RotationFrozen(eng::Rigidbody* b) {
    return eng::Has(b->constraints(), eng::RigidbodyConstraints::FreezeRotation);
  }
  // A name with no matching child counts as not active.
  static bool AnyActive(eng::GameObject* weapon, std::initializer_list<const char*> names) {
    for (const char* n : names)
      if (eng::GameObject* o = weapon->FindChild(n); o && o->activeSelf()) return true;
    return false;
  }

 public:
  // Public because the checks in the weapon table reach the fighters through a SpecialWeaponTest
  // reference, and code in a derived test may not use protected members through its base type.
  Fighter blue, red;
};

TEST_F(SpecialWeaponTest, EachRandomPowerWeaponUsesItsDrawnPowerAndDrawsAnew) {
  struct Case {
    int number;
    // Whether the drawn power's effect is showing right after the move.
    std::function<bool(SpecialWeaponTest&, RandomPower&, int power)> used;
    std::function<eng::Color(RandomPower&)> indicator;  // null: no colour indicator
    std::function<eng::Color(int power)> ready;
  };
  // Makes a check from object names grouped by power number, so the order of the groups must
  // follow the weapon's numbering; one active object of the group is enough. The names are copied
  // into vectors because the arrays behind an initializer_list end with the call, while the
  // returned lambda lives on in the table.
  auto object = [](std::initializer_list<std::initializer_list<const char*>> perPower) {
    std::vector<std::vector<const char*>> names;
    for (auto p : perPower) names.emplace_back(p);
    return [names](SpecialWeaponTest&, RandomPower& w, int power) {
      for (const char* n : names[power])
        if (eng::GameObject* o = w.gameObject().FindChild(n); o && o->activeSelf()) return true;
      return false;
    };
  };
  // Keeps only the pointer to the name, which is fine for a string literal. The child must exist
  // and have a SpriteRenderer, since the result is used without a check.
  auto sprite = [](const char* name) {
    return
        [name](RandomPower& w) { return w.gameObject().FindChild(name)->GetComponent<eng::SpriteRenderer>()->color; };
  };
  const Case cases[] = {
      {13, object({{"Laser"}, {"UpSouffle"}, {"Notes"}}), sprite("Symbol"), Guitarre::PowerColor},
      {23,
       [](SpecialWeaponTest& t, RandomPower& w, int power) {
         // Valid only because this row is number 23, whose component is an InfinityGauntlet.
         auto& g = static_cast<InfinityGauntlet&>(w);
         switch (power) {
           case InfinityGauntlet::kMeteors:
             return g.MeteorLOL->Enable;
           case InfinityGauntlet::kConfusion:
             // Confusion has no object to look for, so it is read from the steering: the red
             // fighter carries the gauntlet's direction while the blue one is not pushed sideways.
             return t.red.steering->Devx == g.DirxLol && t.red.steering->Devy == g.DiryLol &&
                    t.blue.steering->Devx == 0;
           default:
             return (power == 0   ? g.Protection
                     : power == 1 ? g.TrouNoir
                     : power == 3 ? g.Ralentissement
                                  : g.Rayon)
                 ->activeSelf();
         }
       },
       sprite("Stone"), InfinityGauntlet::PowerColor},
      {29, object({{"Flame"}, {"Jet"}, {"Laser"}}), sprite("Light"),
       [](int p) { return IronHand::PowerColor(p, 0.9f); }},
      {5, object({{"Bolt 0", "Bolt 1"}, {"Crate 0", "Crate 1"}, {"Marker"}}),
       [](RandomPower& w) { return static_cast<Baguette&>(w).TrailBaguette->startColor; }, Baguette::PowerColor},
      {27, object({{"Tnt"}, {"Rock"}, {"Piston"}}), nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("weapon " + std::to_string(c.number));
    auto* weapon = Equip<RandomPower>(c.number);
    ASSERT_NE(weapon, nullptr);
    std::set<int> used;
    // Runs at least 12 uses, then goes on until each power has come up, giving up at 100. If a
    // weapon with three powers drew them evenly, 12 uses alone would miss one of them about 2
    // times in 100, which would make the test fail now and then.
    for (int use = 0; use < 100 && (use < 12 || int(used.size()) < weapon->powerCount()); ++use) {
      while (weapon->Cooldown > 0) engine.RunFrames(1);
      engine.RunFrames(1);
      // Saved before the move, because most of these weapons draw their next power as part of it
      // and StatePower would then no longer name the one just used.
      int power = weapon->StatePower;
      if (c.indicator) {
        EXPECT_EQ(c.indicator(*weapon), c.ready(power)) << "the ready sign shows the next power";
      }
      // The pickaxe has no colour sign. It shows a common logo and one for the drawn power, and
      // the common one goes out with the move.
      if (c.number == 27) {
        EXPECT_TRUE(Under(weapon, "Logo")->activeSelf());
        EXPECT_TRUE(Under(weapon, power == 0 ? "TntLogo" : power == 1 ? "RockLogo" : "PistonLogo")->activeSelf());
      }
      weapon->DoAttack();
      EXPECT_TRUE(c.used(*this, *weapon, power)) << "power " << power;
      used.insert(power);
      if (c.number == 27) {
        EXPECT_EQ(weapon->StatePower, power) << "the pickaxe draws only when its cooldown ends";
        EXPECT_FALSE(Under(weapon, "Logo")->activeSelf());
      } else if (c.number != 5) {  // the wand's trail keeps its colour until ready
        // Alpha is forced to 1 on the weapon's side, so only red, green and blue have to be white.
        EXPECT_EQ(c.indicator(*weapon).WithAlpha(1), (eng::Color{1, 1, 1})) << "spent";
      }
    }
    EXPECT_EQ(int(used.size()), weapon->powerCount()) << "every power came up: each use draws anew";
    // The fighter's steering still points at the weapon, so both pointers are cleared before the
    // object they may refer to is destroyed.
    blue.steering->scriptWeapon = blue.steering->scriptWeapon2 = nullptr;
    engine.Destroy(&weapon->gameObject());
    engine.RunFrames(1);
  }
}

// Steps are counted from the second move: at 99 the confusion still holds, at 100 it ends, at 169
// the rain still falls and at 170 it stops. The cooldown of 101 read at step 99 fits a count that
// starts at 200 and drops by one a step.
TEST_F(SpecialWeaponTest, TheGauntletsRainAndConfusionEndOnTheirSteps) {
  auto* g = Equip<InfinityGauntlet>(23);
  ASSERT_NE(g, nullptr);
  g->StatePower = InfinityGauntlet::kMeteors;
  g->DoAttack();
  g->StatePower = InfinityGauntlet::kConfusion;
  g->DoAttack();  // a later use: the rain still ends 170 steps after the last use
  EXPECT_TRUE(g->MeteorLOL->Enable);
  float dx = g->DirxLol;
  engine.RunFrames(99);
  EXPECT_EQ(red.steering->Devx, dx) << "re-applied over the computer's own choice";
  EXPECT_EQ(g->Cooldown, 101);
  engine.RunFrames(1);
  EXPECT_EQ(red.steering->Devx, 0);
  EXPECT_EQ(red.steering->Devy, 0);
  EXPECT_FALSE(g->ChangePlayer);
  engine.RunFrames(69);
  EXPECT_TRUE(g->MeteorLOL->Enable);
  engine.RunFrames(1);
  EXPECT_FALSE(g->MeteorLOL->Enable);
}

// Counted from the move, 1 + 2 + 75 = 78 steps pass with the rotation still frozen, and the 79th
// frees it. That matches a counter that starts at 80, stands at 2 after 78 steps and lets go when
// it reaches 1.
TEST_F(SpecialWeaponTest, TheEnergyBladesBeamFollowsItAndLocksItsAimFor80Steps) {
  auto* blade = Equip<EnergyBlade>(33);
  ASSERT_NE(blade, nullptr);
  blade->DoAttack();
  ASSERT_TRUE(blade->Laser->activeSelf());
  EXPECT_EQ(blade->Cooldown, 150);
  engine.RunFrames(1);
  EXPECT_TRUE(RotationFrozen(blade->rb.get()));
  float heading = blade->Laser->transform().Rotation();
  eng::Vec2 tip = blade->DefaultPowerDirection();
  EXPECT_NEAR(heading, std::atan2(tip.y, tip.x) * 57.29578f, 0.5f) << "the beam runs along the blade";

  // The fighter moves; the beam goes with the blade while the move is fresh.
  for (eng::Rigidbody* b : blue.root->GetComponentsInChildren<eng::Rigidbody>())
    if (b->gameObject().name() != "Laser") b->SetPosition(b->position() + eng::Vec2{0, 2});
  engine.RunFrames(2);
  // The loop above moved the fighter's bodies up by 2 but skipped the beam, so the heights agree
  // only if the beam followed the blade by itself.
  EXPECT_NEAR(blade->Laser->transform().Position().y, blade->rb->position().y, 0.05f);
  engine.RunFrames(75);  // CountLaserBlock at 2
  EXPECT_TRUE(RotationFrozen(blade->rb.get()));
  engine.RunFrames(1);
  EXPECT_FALSE(RotationFrozen(blade->rb.get()));
}

TEST_F(SpecialWeaponTest, TheBeamHurtsTheFighterItCrosses) {
  auto* blade = Equip<EnergyBlade>(33);
  ASSERT_NE(blade, nullptr);
  blade->DoAttack();
  engine.RunFrames(1);
  // The red fighter stands 4 units down the beam.
  eng::Vec2 along = eng::Vec2{1, 0}.Rotated(blade->Laser->transform().Rotation());
  // The offset that takes the red torso to a point 4 units along the beam; applying it to the
  // whole ragdoll keeps its pose.
  eng::Vec2 shift = blade->Laser->transform().Position() + along * 4 - red.torso->position();
  for (eng::Rigidbody* b : red.root->GetComponentsInChildren<eng::Rigidbody>()) b->SetPosition(b->position() + shift);
  float before = red.bar->Hp;
  engine.RunFrames(LaserWeapon::kPulse + 2);  // its first touch may be the red sword's
  EXPECT_LT(red.bar->Hp, before);
}

TEST_F(SpecialWeaponTest, TheHookHoldsToAWallAndPullsItsFighterThere) {
  eng::GameObject* wall;
  {
    eng::Engine::BuildBatch batch(engine);
    wall = engine.CreateObject("Wall");
    wall->SetTag("mur");
    // With the size set below, the wall covers x from 1.5 to 2.5 and y from -1 to 7, so a nearly
    // level throw from the blue fighter's side meets its left face.
    wall->transform().SetPosition({2, 3});
    wall->AddComponent<eng::BoxCollider>()->SetSize({1, 8});
  }
  auto* hook = Equip<grappin>(3);
  ASSERT_NE(hook, nullptr);
  // Despite its name, isGrab is true while the hook is home and ready, and false from the throw
  // until it is back, whether or not it holds anything.
  ASSERT_TRUE(hook->isGrab);
  ParkRed();
  float start = blue.torso->position().x;
  hook->power = {1, 0.2f};
  hook->DoAttack();
  EXPECT_FALSE(hook->isGrab);
  EXPECT_TRUE(hook->filDuGrappin->enabled()) << "the rope shows";
  int steps = 0;
  while (!hook->hooked() && steps++ < 60) engine.RunFrames(1);
  ASSERT_TRUE(hook->hooked()) << "the hook took hold of the wall";
  // The hold is counted from the moment of contact, so the counter is still full here.
  EXPECT_EQ(hook->timeGrab, grappin::kHold);
  EXPECT_GT(hook->GrabCount, 100);
  engine.RunFrames(40);
  EXPECT_GT(blue.torso->position().x, start + 1) << "the rope pulled the fighter toward the wall";

  // Recalled within the hold (the hand arrives or the 200 steps run out): home and ready again.
  for (steps = 0; !hook->isGrab && steps < 220; ++steps) engine.RunFrames(1);
  EXPECT_TRUE(hook->isGrab);
  EXPECT_FALSE(hook->filDuGrappin->enabled());
}

TEST_F(SpecialWeaponTest, AHookThatStrikesSomethingUntaggedComesHomeAtOnce) {
  {
    eng::Engine::BuildBatch batch(engine);
    eng::GameObject* crate = engine.CreateObject("Crate");
    // The same place and size as the wall in the test above; the missing tag is what makes the
    // hook let go.
    crate->transform().SetPosition({2, 3});
    crate->AddComponent<eng::BoxCollider>()->SetSize({1, 8});
  }
  auto* hook = Equip<grappin>(3);
  ASSERT_NE(hook, nullptr);
  ParkRed();
  hook->power = {1, 0.2f};
  hook->DoAttack();
  // The loop stops after 58 steps, one before a hook that met nothing comes home, so running out
  // of flight time cannot pass for the early return.
  int steps = 0;
  while (!hook->isGrab && steps++ < 58) engine.RunFrames(1);
  EXPECT_TRUE(hook->isGrab) << "home before its 60 steps of flight ran out";
  EXPECT_FALSE(hook->hooked());
}

TEST_F(SpecialWeaponTest, AHookThatMissesComesHomeAfter60Steps) {
  auto* hook = Equip<grappin>(3);
  ASSERT_NE(hook, nullptr);
  ParkRed();
  world->SetGravity({0, 0});
  hook->power = {-0.3f, 1};  // up and away: nothing to hold
  hook->DoAttack();
  hook->DoAttack();  // while out: nothing more
  // After 58 steps the hook is still out, and the next step brings it home.
  engine.RunFrames(58);
  EXPECT_FALSE(hook->isGrab);
  engine.RunFrames(1);
  EXPECT_TRUE(hook->isGrab);
  EXPECT_LT((hook->rb->position() - hook->bras->position()).Length(), 0.5f);
}

// Pair fills gun, portalA and portalB, which start out null, so it must run before Place or
// UntilCarried. Send turns gravity off for the whole world and leaves the red steering disabled,
// and neither is restored within a test.
class PortalTest : public SpecialWeaponTest {
 protected:
  // Both portals out and at rest at a and b.
  PortalGun* Pair(eng::Vec2 a, eng::Vec2 b) {
    gun = Equip<PortalGun>(16);
    // One move sends out one portal and the moves alternate, SuperBullet2 first and SuperBullet1
    // second, so it takes two to have both out.
    gun->DoAttack();
    gun->DoAttack();
    portalA = gun->SuperBullet1->GetComponent<Portal>();
    portalB = gun->SuperBullet2->GetComponent<Portal>();
    Place(a, b);
    return gun;
  }
  // May be called again in the same test: it reopens a portal that has closed, stops it and moves
  // it, then runs one step with both in place.
  void Place(eng::Vec2 a, eng::Vec2 b) {
    for (auto [p, at] : {std::pair{portalA, a}, {portalB, b}}) {
      p->gameObject().SetActive(true);
      p->gameObject().GetComponent<eng::Rigidbody>()->SetVelocity({});
      p->gameObject().GetComponent<eng::Rigidbody>()->SetPosition(at);
    }
    engine.RunFrames(1);
  }
  // A static piece of the arena.
  void Block(const char* tag, eng::Vec2 centre, eng::Vec2 size) {
    eng::GameObject* o = engine.CreateObject(tag);
    o->SetTag(tag);
    o->transform().SetPosition(centre);
    o->AddComponent<eng::BoxCollider>()->SetSize(size);
  }
  // Steps until portal A starts a carry, at most n.
  bool UntilCarried(int n = 60) {
    // Returns at once if a carry is already under way, so an earlier one must have ended before
    // the next is awaited.
    for (int i = 0; i < n && !portalA->carrying(); ++i) engine.RunFrames(1);
    return portalA->carrying();
  }
  float Highest(const Fighter& f) const {
    // Starts below any real height, so the first body found replaces it. Layer 11 holds the red
    // fighter's own body parts; whatever else hangs under its root is left out.
    float top = -1e9f;
    for (eng::Rigidbody* b : f.root->GetComponentsInChildren<eng::Rigidbody>())
      if (b->gameObject().layer() == 11) top = std::max(top, b->position().y);
    return top;
  }
  // The red fighter, floating, sent at velocity v with its torso from `from`.
  void Send(eng::Vec2 from, eng::Vec2 v) {
    world->SetGravity({0, 0});
    red.steering->SetEnabled(false);  // it drifts; nobody steers it
    eng::Vec2 shift = from - red.torso->position();
    for (eng::Rigidbody* b : red.root->GetComponentsInChildren<eng::Rigidbody>()) {
      // Every body gets the same shift and velocity and no spin, so the ragdoll drifts as one
      // piece without its parts pulling at each other.
      b->SetPosition(b->position() + shift);
      b->SetVelocity(v);
      b->SetAngularVelocity(0);
    }
  }
  PortalGun* gun = nullptr;
  Portal *portalA = nullptr, *portalB = nullptr;
};

TEST_F(PortalTest, AFighterEnteringOnePortalLeavesTheOtherWithItsVelocity) {
  Pair({-2, 6}, {9, 12});
  ASSERT_TRUE(portalA->gameObject().activeSelf() && portalB->gameObject().activeSelf());
  // The torso starts 2.5 units left of the portal, and at 5 units a second it covers them in about
  // 25 steps, well inside the 60 allowed.
  Send({-4.5f, 6}, {5, 0});
  int steps = 0;
  eng::Vec2 before;
  while (!portalA->carrying() && steps++ < 60) {
    // Read before each step, so when the loop ends this is the velocity from just before the
    // carry.
    before = red.torso->velocity();
    engine.RunFrames(1);
  }
  ASSERT_TRUE(portalA->carrying()) << "the red fighter reached the portal";
  eng::Vec2 torso = red.torso->position();
  // The entrance is at height 6 and the exit at 12, so a torso above 10 can only have been
  // carried.
  EXPECT_GT(torso.y, 10) << "carried to the paired portal";
  EXPECT_NEAR(torso.x, 9, 3);
  EXPECT_GT(before.x, 0.5f);
  EXPECT_LT((red.torso->velocity() - before).Length(), 0.25f * before.Length()) << "it keeps its velocity";
  EXPECT_TRUE(RotationFrozen(red.torso));
  for (eng::Collider* c : red.root->GetComponentsInChildren<eng::Collider>())
    if (c->gameObject().layer() == 11) {
      EXPECT_FALSE(c->enabled()) << c->gameObject().name();
    }
  // Both ends are locked, not just the one entered; otherwise the fighter, appearing inside the
  // exit, would be sent straight back.
  EXPECT_EQ(portalA->TimeRecup, Portal::kEntryLock);
  EXPECT_EQ(portalB->TimeRecup, Portal::kEntryLock);

  // The colliders stay off for 8 steps and return on the 9th, together with the freedom to rotate.
  engine.RunFrames(8);
  EXPECT_FALSE(red.torso->gameObject().GetComponent<eng::Collider>()->enabled());
  engine.RunFrames(1);
  EXPECT_TRUE(red.torso->gameObject().GetComponent<eng::Collider>()->enabled()) << "solid again 9 steps later";
  EXPECT_FALSE(RotationFrozen(red.torso));
  EXPECT_GT(red.torso->position().x, torso.x) << "and still moving on";
  EXPECT_FALSE(portalB->carrying()) << "the exit refuses entries for a while: no bounce back";
}

TEST_F(PortalTest, AFighterComesOutOfAPortalAtTheGroundStandingOnIt) {
  Pair({-2, 6}, {9, 0.75f});  // the exit rests on the floor, whose top is at 0
  Send({-4.5f, 6}, {5, 0});
  int steps = 0;
  while (!portalA->carrying() && steps++ < 60) engine.RunFrames(1);
  ASSERT_TRUE(portalA->carrying());
  float lowest = 1e9f;
  for (eng::Rigidbody* b : red.root->GetComponentsInChildren<eng::Rigidbody>())
    if (b->gameObject().layer() == 11) lowest = std::min(lowest, b->position().y);
  // Measures the position of the lowest body part against the floor's top at 0, with a hundredth
  // of a unit to spare.
  EXPECT_GE(lowest, -0.01f) << "no part of it was put into the ground";
}

TEST_F(PortalTest, AFighterComesOutUnderTheRoofOrNotAtAll) {
  Block("mur", {0, 23}, {70, 2});  // the round's roof: its underside at 22
  struct Case {
    float exitY;
    bool carried;
  } cases[] = {{21.3f, true}, {23.2f, false}};  // against the roof; inside it
  Pair({-2, 6}, {9, 21.3f});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "exit at y " << c.exitY);
    Place({-2, 6}, {9, c.exitY});
    Send({-4.5f, 6}, {5, 0});
    if (!c.carried) {
      // The way from x -4.5 to -1.5, just past the portal at -2, takes about 30 steps at 5 units a
      // second; 150 is only a bound against a fighter that gets stuck.
      for (int i = 0; i < 150 && red.torso->position().x < -1.5f; ++i) {
        engine.RunFrames(1);
        ASSERT_FALSE(portalA->carrying());
      }
      EXPECT_GE(red.torso->position().x, -1.5f) << "passed through";
      EXPECT_LT(Highest(red), 10);
      continue;
    }
    ASSERT_TRUE(UntilCarried());
    float top = Highest(red);
    EXPECT_LT(top, 22) << "carried into the roof";
    // The colliders come back a few steps after the carry, and overlapping the roof then could
    // push the fighter through it, so its highest part is followed for 40 more steps.
    for (int i = 0; i < 40; ++i) {
      engine.RunFrames(1);
      top = std::max(top, Highest(red));
    }
    EXPECT_LT(top, 22) << "pushed through the roof";
    // Waits out the lock that the carry put on both portals, or the next case would start with
    // portals that refuse entry and prove nothing.
    engine.RunFrames(Portal::kEntryLock);
  }
}

TEST_F(PortalTest, WithoutItsPartnerAPortalLetsEverythingPass) {
  Pair({-2, 6}, {9, 12});
  portalB->gameObject().SetActive(false);
  Send({-4.5f, 6}, {5, 0});
  int steps = 0;
  while (red.torso->position().x < -1.5f && steps++ < 150) {
    engine.RunFrames(1);
    ASSERT_FALSE(portalA->carrying());
  }
  EXPECT_GE(red.torso->position().x, -1.5f) << "passed through";
  EXPECT_LT(red.torso->position().y, 10) << "not carried to the closed partner";
}

TEST_F(PortalTest, ShotsAlternateAndReplaceAPortalStillOut) {
  gun = Equip<PortalGun>(16);
  gun->DoAttack();
  EXPECT_TRUE(gun->SuperBullet2->activeSelf());
  EXPECT_FALSE(gun->SuperBullet1->activeSelf());
  gun->DoAttack();
  EXPECT_TRUE(gun->SuperBullet1->activeSelf());
  engine.RunFrames(30);
  // Where the first portal stands after 30 steps of flight; the third move must bring this same
  // object nearer to the gun.
  eng::Vec2 far = gun->SuperBullet2->transform().Position();
  gun->DoAttack();
  engine.RunFrames(1);
  EXPECT_LT((gun->SuperBullet2->transform().Position() - gun->rb->position()).Length(),
            (far - gun->rb->position()).Length())
      << "the third shot brings the first portal back to the gun";
  auto* portal = gun->SuperBullet1->GetComponent<Portal>();
  // The portal has already been out for 31 steps, so running its whole lifetime on top is more
  // than enough to see it close.
  engine.RunFrames(portal->timeToDesactive);
  EXPECT_FALSE(gun->SuperBullet1->activeSelf()) << "a portal closes at the end of its life";
}

TEST_F(PortalTest, APortalStopsAtTheGroundInsteadOfSinkingIntoIt) {
  Pair({-2, 3}, {6, 3});
  auto* body = portalA->gameObject().GetComponent<eng::Rigidbody>();
  body->SetVelocity({0, -15});
  // At 15 units a second, 30 steps would take the portal 9 units down, from 3 to -6, if the floor
  // did not stop it.
  engine.RunFrames(30);
  EXPECT_GT(body->position().y, 0.2f) << "the floor's top is at 0";
}

TEST_F(SpecialWeaponTest, TheWandsTeleportCarriesItsHolderPastTheMarker) {
  eng::GameObject* marker = FireWandTeleport();
  ASSERT_NE(marker, nullptr);
  ASSERT_TRUE(marker->activeSelf());
  auto* mark = marker->GetComponent<teleport>();
  // Four moments follow one another: still solid one step before kVanishAt, intangible at it,
  // carried on the next step, then solid again with the marker gone.
  engine.RunFrames(teleport::kVanishAt - 1);
  EXPECT_TRUE(blue.torso->gameObject().GetComponent<eng::Collider>()->enabled());
  engine.RunFrames(1);
  EXPECT_FALSE(blue.torso->gameObject().GetComponent<eng::Collider>()->enabled()) << "intangible from step 33";
  eng::Vec2 torso = blue.torso->position();
  engine.RunFrames(1);
  // A tenth of the torso-to-marker distance beyond the marker.
  EXPECT_GT(mark->DistanceToTeleport.Length(), 5);
  // With the marker 10 units away, the torso should end 11 units from where it was.
  EXPECT_LT((blue.torso->position() - (torso + mark->DistanceToTeleport * 1.1f)).Length(), 0.6f)
      << "give or take the step's own motion";
  engine.RunFrames(1);
  EXPECT_FALSE(marker->activeSelf());
  EXPECT_TRUE(blue.torso->gameObject().GetComponent<eng::Collider>()->enabled());
}

TEST_F(SpecialWeaponTest, TheWandsTeleportStopsShortOfAWallItWouldLandIn) {
  eng::GameObject* marker = FireWandTeleport();
  ASSERT_NE(marker, nullptr);
  engine.RunFrames(teleport::kVanishAt);
  // The marker flies through anything: a wall where it is now.
  eng::GameObject* wall = engine.CreateObject("Wall");
  wall->SetTag("mur");
  wall->transform().SetPosition(marker->transform().Position());
  auto* box = wall->AddComponent<eng::BoxCollider>();
  // The wall reaches 3 units to each side of the marker. From 10 units away the full carry would
  // end 1 unit past its centre, deep inside, so the holder has to be stopped earlier.
  box->SetSize({6, 6});
  eng::Vec2 torso = blue.torso->position();
  engine.RunFrames(1);
  // Rules out a teleport that avoids the wall by simply not happening.
  EXPECT_GT((blue.torso->position() - torso).Length(), 1) << "carried part of the way";
  for (eng::Rigidbody* b : blue.root->GetComponentsInChildren<eng::Rigidbody>())
    if (b->gameObject().layer() == 8) {
      EXPECT_FALSE(box->OverlapPoint(b->position())) << b->gameObject().name() << " put inside the wall";
    }
}

TEST_F(SpecialWeaponTest, AWandBoltThatFliesOffIsBackInItsPoolWhenSpent) {
  auto* wand = Equip<Baguette>(5);
  ASSERT_NE(wand, nullptr);
  size_t objects = engine.objects().size();
  // Five shots are more than the two bolts, so some bolt must be used again for the object count
  // to stay the same.
  for (int shot = 0; shot < 5; ++shot) {
    // Set before each shot, because every use draws a new power.
    wand->StatePower = Baguette::kBolt;
    wand->DoAttack();
    engine.RunFrames(90);  // far away and spent
    EXPECT_FALSE(AnyActive(&wand->gameObject(), {"Bolt 0", "Bolt 1"}));
  }
  EXPECT_EQ(engine.objects().size(), objects) << "shots reuse the pool";
}

TEST_F(SpecialWeaponTest, ADamagedTemplateStopsWithTheFieldNamed) {
  // Both Baguette rows fill in caisse and Teleportation, so that arrow is the field refused: empty
  // in the first row, a path leading nowhere in the second.
  struct Case {
    const char* fields;
    const char* message;
  } cases[] = {
      {R"({ "type": "Baguette", "arrow": [], "caisse": ["."], "Teleportation": ["."] })", "arrow"},
      {R"({ "type": "Baguette", "arrow": ["Nowhere"], "caisse": ["."], "Teleportation": ["."] })", "Nowhere"},
      {R"({ "type": "EnergyBlade" })", "Laser"},
      {R"({ "type": "Portal", "AutrePortal": null })", "AutrePortal"},
      {R"({ "type": "grappin" })", "Home"},
  };
  for (const Case& c : cases) {
    nlohmann::json t = {{"name", "Broken"}, {"components", {nlohmann::json::parse(c.fields)}}};
    try {
      eng::ObjectTemplate::Build(t, "broken.json", nullptr);
      // Reached only when Build accepts the broken template; without it a missing exception would
      // go unnoticed.
      ADD_FAILURE() << "accepted " << c.fields;
    } catch (const eng::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST_F(SpecialWeaponTest, TheShieldBubbleIgnoresEarlyHitsThenShrinksAndStopsGrowing) {
  eng::GameObject* bubbleObject;
  eng::GameObject* sword;
  {
    eng::Engine::BuildBatch batch(engine);
    bubbleObject = engine.CreateObject("Bubble");
    // Switched off before the component is added, so the bubble is first raised by SetActive(true)
    // in the loop below.
    bubbleObject->SetActive(false);
    auto* b = bubbleObject->AddComponent<BouclierAbility>();
    b->sizeMax = 6;
    b->growFactor = 0.5f;
    sword = engine.CreateObject("Blade");
    sword->SetTag("arme");
  }
  auto* bubble = bubbleObject->GetComponent<BouclierAbility>();
  // A contact made by hand: only the other object is filled in, and its "arme" tag marks it as a
  // weapon.
  eng::Collision hit;
  hit.other = sword;
  for (int restart = 0; restart < 2; ++restart) {
    bubbleObject->SetActive(false);
    bubbleObject->SetActive(true);
    EXPECT_FLOAT_EQ(bubble->size, 1) << "each raise starts from the base size";
    // Growth is 0.5 a step from 1, so 6 steps give 1 + 3 = 4. Hits count only above 6 / 1.2 = 5;
    // three more steps reach 5.5, and the hit then takes 1 off, leaving 4.5.
    engine.RunFrames(6);  // 4: not yet past 6 / 1.2
    bubble->OnContactEnter(hit);
    EXPECT_FLOAT_EQ(bubble->size, 4) << "an early hit does nothing";
    engine.RunFrames(3);
    EXPECT_FLOAT_EQ(bubble->size, 5.5f) << "and it keeps growing";
    bubble->OnContactEnter(hit);
    EXPECT_FLOAT_EQ(bubble->size, 4.5f);
    EXPECT_FLOAT_EQ(bubbleObject->transform().localScale().x, 4.5f);
    engine.RunFrames(10);
    EXPECT_FLOAT_EQ(bubble->size, 4.5f) << "it never grows again until restarted";
    // Six full hits would take 4.5 down to -1.5. The bounds below show that shrinking stops near
    // zero: four hits give 0.5, a fifth would give -0.5, and later ones must change nothing beyond
    // that.
    for (int i = 0; i < 6; ++i) bubble->OnContactEnter(hit);
    EXPECT_LE(bubble->size, 0.5f);
    EXPECT_GE(bubble->size, -0.5f);
  }
}

}  // namespace
