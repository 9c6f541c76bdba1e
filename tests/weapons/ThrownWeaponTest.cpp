// The thrown weapons in the hand of the game's own fighter standing on a floor, facing the game's
// own opponent: what each launches, how it flies and what it turns into.
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>

#include "BrokenTemplates.h"
#include "WeaponFixture.h"
#include "platform/core/Content.h"
#include "platform/core/ContentError.h"
#include "platform/physics/DistanceJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/render/SpriteRenderer.h"
#include "weapons/CollisionWeapon.h"
#include "weapons/WeaponCatalogue.h"
#include "weapons/ranged/arrow.h"
#include "weapons/thrown/Arc.h"
#include "weapons/thrown/Boomerang.h"
#include "weapons/thrown/Encre.h"
#include "weapons/thrown/Lancier.h"
#include "weapons/thrown/Pinceau.h"
#include "weapons/thrown/Shuriken.h"
#include "weapons/thrown/solidEncre.h"

namespace {

// Drives the thrown weapons through counted engine steps and reads their state between them. SetUp
// places the two fighters, Equip arms blue and lets the opening steps pass, and a test then flicks
// or holds the stick or calls DoAttack directly. Since the checks depend on how many steps have
// run, an extra RunFrames in a helper shifts what later assertions see. InkTest adds helpers for
// the brush, whose ink ends in one of three states. ThrownTunnelTest goes around the throwing code
// and sets the velocity of each flying body itself.
class ThrownWeaponTest : public WeaponFixture {
 protected:
  void SetUp() override {
    blue = AddGameFighter(false, 0);
    red = AddGameFighter(true, 7);
    red.steering->AiPause = true;
    gameManager->OnePlayer = false;  // fighter 1 aims with the left stick
  }

  // The side comes from the address of f, not from its contents, so pass the fixture's own blue or
  // red. A copy of red would be equipped as blue's side.
  template <typename T>
  T* Equip(int number, Fighter& f) {
    return EquipWeapon<T>(f, number, &f == &red);
  }
  template <typename T>
  T* Equip(int number) {
    T* weapon = Equip<T>(number, blue);
    engine.RunFrames(101);  // past the first 100 steps, when nothing arms
    return weapon;
  }

  void Flick(eng::Vec2 stick) { FlickStick(blue, stick); }

  // Steps until the test holds, at most `limit`; false when it never did.
  bool RunUntil(const std::function<bool()>& done, int limit) {
    // The condition is tested before the first step and once more after the last, so a limit of 60
    // means at most 60 steps and 61 tests. A condition that already holds costs no step.
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      engine.RunFrames(1);
    }
    return done();
  }

  eng::GameObject* Wall(eng::Vec2 at, eng::Vec2 size) {
    // The batch stays open until the return, so tag, place and size are all set before it closes.
    eng::Engine::BuildBatch batch(engine);
    eng::GameObject* wall = engine.CreateObject("Wall");
    wall->SetTag("mur");
    wall->transform().SetPosition(at);
    wall->AddComponent<eng::BoxCollider>()->SetSize(size);
    return wall;
  }

  // Takes the short way round the circle: 359 against 1 differ by 358, the remainder by 360 is -2,
  // and the gap is 2 degrees.
  static float AngleGap(float a, float b) { return std::abs(std::remainder(a - b, 360.0f)); }

  Fighter blue, red;
};

TEST_F(ThrownWeaponTest, ArrowsFaceTheirFlightStickWhereTheyHitAndVanishSevenStepsLater) {
  auto* bow = Equip<Arc>(7);
  ASSERT_NE(bow, nullptr);
  // A wall on each side bounds the flight, so the arrow meets something within the 100 steps
  // allowed below even if it misses the opponent.
  Wall({12, 10}, {1, 20});
  Wall({-12, 10}, {1, 20});
  blue.left->Hold({1, 0.3f});
  eng::GameObject* shot = nullptr;
  // The condition also does the work of finding the arrow: it stores the active one in shot, which
  // the rest of the test follows.
  ASSERT_TRUE(RunUntil(
      [&] {
        for (const auto& a : bow->SuperBullet.elements())
          if (a->activeSelf()) shot = a.get();
        return shot != nullptr;
      },
      60))
      << "a held stick looses an arrow every 50 steps ";
  blue.left->Release();
  auto* flight = shot->GetComponent<arrow>();
  engine.RunFrames(3);
  // The direction check below only makes sense in free flight, so an arrow that has already hit
  // something ends the test here.
  ASSERT_FALSE(flight->HasTouch);
  eng::Vec2 v = flight->rb->velocity();
  EXPECT_GT(v.Length(), 10);
  // 57.29578 turns the radians of atan2 into the degrees that Rotation uses.
  EXPECT_LT(AngleGap(shot->transform().Rotation(), std::atan2(v.y, v.x) * 57.29578f), 2) << "points where it flies";
  ASSERT_TRUE(RunUntil([&] { return flight->HasTouch; }, 100)) << "the arrow hits the opponent, a wall or the floor";
  // Tests a single flag, as the arrow may have other constraints set as well.
  EXPECT_TRUE(eng::Has(flight->rb->constraints(), eng::RigidbodyConstraints::FreezeRotation)) << "stuck";
  engine.RunFrames(7);
  EXPECT_FALSE(shot->activeSelf());
}

TEST_F(ThrownWeaponTest, TheBowsDodgeFadesTheFighterOutOfReachFor60Steps) {
  auto* bow = Equip<Arc>(7);
  ASSERT_NE(bow, nullptr);
  // Taken before the flick, because the dodge moves the torso.
  eng::Vec2 from = blue.torso->position();
  Flick({-1, 0});
  EXPECT_TRUE(bow->dodging());
  eng::GameObject* head = blue.root->FindDescendant("Tete");
  EXPECT_EQ(head->layer(), WeaponLayers::Ghost);
  engine.RunFrames(20);
  EXPECT_LT(blue.torso->position().x, from.x - 1) << "thrown along the aim";
  // Same flick again while the dodge is still running; the counter staying at 1 shows that it was
  // ignored.
  Flick({-1, 0});
  EXPECT_EQ(bow->powerMovesFired, 1) << "no second dodge while the first cools down";
  // With the 20 steps above, these 40 bring the run to the 60 the dodge lasts. Layer and opacity
  // must both be back by then, or the fighter would stay unreachable or see-through.
  engine.RunFrames(40);
  EXPECT_FALSE(bow->dodging());
  EXPECT_EQ(head->layer(), WeaponLayers::BlueBody);
  EXPECT_FLOAT_EQ(head->GetComponent<eng::SpriteRenderer>()->color.a, 1);
}

TEST_F(ThrownWeaponTest, BoomerangsFlyOutComeBackAndAreCaughtOnlyAfter21Steps) {
  for (int number : {35, 40}) {
    SCOPED_TRACE(number);
    auto* first = Equip<Boomerang>(number);
    ASSERT_NE(first, nullptr);
    // The second boomerang is reached through the first one, and each is thrown by its own
    // DoAttack.
    Boomerang* pair[] = {first, first->AutreBoomerang.get()};
    ASSERT_NE(pair[1], nullptr);
    for (Boomerang* b : pair) b->DoAttack();
    float farthest[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
      EXPECT_FALSE(pair[i]->InHand());
      // No step has run since the throw, so DoAttack itself must have switched the damage from the
      // held to the thrown value.
      EXPECT_FLOAT_EQ(pair[i]->BoomStat->DAMAGE, pair[i]->thrownDamage);
    }
    eng::Vec2 out = pair[0]->rb->velocity();
    EXPECT_GT(out.Length(), 10);
    pair[0]->DoAttack();  // not yet caught: nothing more is thrown
    // Exact equality is fair here: no step runs between the two readings, so only the second
    // DoAttack could have changed the velocity.
    EXPECT_EQ(pair[0]->rb->velocity(), out);
    // Checks every one of the steps 1 to 20, so the earliest catch the test accepts is on step 21.
    // The distance is sampled here too, since RunUntil below does not record it.
    for (int step = 1; step <= 20; ++step) {
      engine.RunFrames(1);
      for (int i = 0; i < 2; ++i) {
        farthest[i] = std::max(farthest[i], pair[i]->Distance);
        EXPECT_FALSE(pair[i]->InHand()) << "step " << step;
      }
    }
    for (int i = 0; i < 2; ++i) {
      // The second boomerang may land while the first is being awaited; RunUntil then returns at
      // once.
      ASSERT_TRUE(RunUntil([&] { return pair[i]->InHand(); }, 250)) << "boomerang " << i << " comes home";
      farthest[i] = std::max(farthest[i], pair[i]->Distance);
      EXPECT_GT(farthest[i], 5) << "it flew out first";
      EXPECT_FLOAT_EQ(pair[i]->BoomStat->DAMAGE, pair[i]->heldDamage);
    }
    engine.RunFrames(1);
    EXPECT_LT(pair[0]->Distance, 1) << "caught in the palm";
    // Removed, with a step to follow, before the next number is equipped in the same hand.
    engine.Destroy(&first->gameObject());
    engine.RunFrames(1);
  }
}

TEST_F(ThrownWeaponTest, TheJavelinIsHurledAlongTheAimAndHurtsTheOpponent) {
  auto* spear = Equip<Lancier>(24);
  ASSERT_NE(spear, nullptr);
  Flick({1, 0.15f});
  // Read before any further step, while the wait still has its full starting value.
  EXPECT_EQ(spear->Cooldown, Lancier::kCooldown);
  eng::GameObject* javelin = nullptr;
  for (const auto& j : spear->Montagne.elements())
    if (j->activeSelf()) javelin = j.get();
  ASSERT_NE(javelin, nullptr);
  engine.RunFrames(2);
  auto* body = javelin->GetComponent<eng::Rigidbody>();
  EXPECT_GT(body->velocity().x, 20) << "along the aim";
  EXPECT_LT(AngleGap(javelin->transform().Rotation(), std::atan2(body->velocity().y, body->velocity().x) * 57.29578f),
            3);
  // Ends on a hit or when the javelin goes inactive, so a miss fails on the next line without
  // using up all 60 steps. Hp is 1 for an unhurt fighter.
  ASSERT_TRUE(RunUntil([&] { return red.bar->Hp < 1 || !javelin->activeSelf(); }, 60));
  EXPECT_LT(red.bar->Hp, 1) << "it reaches the opponent 7 units away";
}

TEST_F(ThrownWeaponTest, TheFourthStarIsTheUltimateThatHidesTheFighterFor120Steps) {
  auto* stars = Equip<Shuriken>(28);
  ASSERT_NE(stars, nullptr);
  // Kept from before the ultimate, which multiplies it by 20 and must later restore exactly this
  // value.
  float steering = stars->maniment;
  for (int n = 1; n <= 3; ++n) {
    // The three throws follow each other without a step between them, so the count must rise on
    // each call alone.
    stars->DoAttack();
    EXPECT_EQ(stars->NumberShuriken, n);
  }
  int flying = 0;
  // Each active star adds 1, so all three must be in the air at once and none reused.
  for (const auto& s : stars->Montagne.elements()) flying += s->activeSelf();
  EXPECT_EQ(flying, 3);
  stars->DoAttack();
  EXPECT_TRUE(stars->invisible());
  EXPECT_TRUE(stars->fire->activeSelf());
  EXPECT_FLOAT_EQ(stars->maniment, steering * 20);
  EXPECT_EQ(blue.root->FindDescendant("Tete")->layer(), WeaponLayers::Ghost);
  EXPECT_FALSE(stars->gameObject().GetComponent<eng::Collider>()->enabled());
  engine.RunFrames(118);
  // Each change made by the fourth star is checked again, as one left behind would outlast the
  // ultimate.
  EXPECT_FALSE(stars->invisible());
  EXPECT_FALSE(stars->fire->activeSelf());
  EXPECT_FLOAT_EQ(stars->maniment, steering);
  EXPECT_EQ(blue.root->FindDescendant("Tete")->layer(), WeaponLayers::BlueBody);
  EXPECT_TRUE(stars->gameObject().GetComponent<eng::Collider>()->enabled());
}

// Ends each throw in one of three states by what the ink met: nothing gives FreePlank, scenery
// gives SteelBar, the opponent gives Linked. In the first two a separate bar object from Solid
// takes over.
class InkTest : public ThrownWeaponTest {
 protected:
  // Throws the ink along the aim and steps until it settles.
  Encre* Throw(eng::Vec2 aim) {
    // Cooldown and aim are set by hand, so one test can throw twice in a row without the stick.
    brush->Cooldown = 0;
    brush->Power = aim;
    brush->DoAttack();
    auto* ink = brush->Encre.elements().front()->GetComponent<Encre>();
    EXPECT_TRUE(ink->gameObject().activeSelf());
    // The result is not checked, so callers must assert the state they expect. The limit is the
    // whole flight plus two steps.
    RunUntil([&] { return ink->Col; }, Encre::kFlightSteps + 2);
    return ink;
  }
  eng::GameObject* ActiveBar(Encre* ink) {
    // Gives the first active bar, or null when none is out, so callers check before using it.
    for (const auto& b : ink->Solid.elements())
      if (b->activeSelf()) return b.get();
    return nullptr;
  }
  void SetUp() override {
    ThrownWeaponTest::SetUp();
    brush = Equip<Pinceau>(30);
    // A fatal failure in SetUp keeps the test body from running, so the tests can use brush
    // without checking it.
    ASSERT_NE(brush, nullptr);
  }
  Pinceau* brush = nullptr;
};

TEST_F(InkTest, InkThatTouchesNothingDropsAsACrateThatHurts) {
  // Aimed up and away from the opponent, who stands on the positive x side, so the ink meets
  // nobody.
  Encre* ink = Throw({-0.3f, 1});
  EXPECT_EQ(ink->state, Encre::FreePlank);
  EXPECT_FALSE(ink->gameObject().activeSelf());
  eng::GameObject* crate = ActiveBar(ink);
  ASSERT_NE(crate, nullptr);
  EXPECT_TRUE(crate->CompareTag("arme"));
  auto* shape = crate->GetComponent<solidEncre>();
  EXPECT_TRUE(shape->enabled());
  EXPECT_GT(crate->transform().localScale().x, 2) << "as long as the line was";
  engine.RunFrames(40);
  eng::Vec2 s = crate->transform().localScale();
  EXPECT_NEAR(s.x, s.y, 0.11f) << "folded into a square";
  // Dropped onto the opponent's head it hurts him.
  eng::Vec2 head = red.root->FindDescendant("Tete (3)")->transform().Position();
  // Half the crate's height plus 0.6 leaves a gap below it: a crate 1 unit high gets its centre
  // 1.1 above the head and its lower edge 0.6 above.
  crate->GetComponent<eng::Rigidbody>()->SetPosition(head + eng::Vec2{0, s.y / 2 + 0.6f});
  crate->GetComponent<eng::Rigidbody>()->SetVelocity({0, -15});
  ASSERT_TRUE(RunUntil([&] { return red.bar->Hp < 1; }, 30));
  EXPECT_EQ(blue.bar->Hp, 1);
}

TEST_F(InkTest, InkThatHitsScenerySetsAFixedBouncySteelBar) {
  Wall({-4, 3}, {1, 8});
  Encre* ink = Throw({-1, 0.1f});
  EXPECT_EQ(ink->state, Encre::SteelBar);
  eng::GameObject* bar = ActiveBar(ink);
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->CompareTag("rebond"));
  EXPECT_EQ(bar->GetComponent<eng::Rigidbody>()->constraints(), eng::RigidbodyConstraints::FreezeAll);
  EXPECT_FALSE(bar->GetComponent<CollisionWeapon>()->enabled()) << "a platform, not a weapon";
  eng::Vec2 at = bar->transform().Position();
  engine.RunFrames(100);
  EXPECT_LT((bar->transform().Position() - at).Length(), 1e-4f);
  EXPECT_TRUE(bar->activeSelf()) << "a steel bar lasts 80 steps longer than its fuse";
}

TEST_F(InkTest, InkThatHitsTheOpponentTiesHimToTheBrushAndTheStickDragsHim) {
  Encre* ink = Throw({1, 0.3f});
  // Fatal, because the lines below dereference CorpsGrab, which is only expected to be set in the
  // Linked state.
  ASSERT_EQ(ink->state, Encre::Linked);
  ASSERT_NE(ink->CorpsGrab.get(), nullptr);
  EXPECT_EQ(ink->CorpsGrab->gameObject().layer(), WeaponLayers::RedBody);
  EXPECT_TRUE(ink->Pinceau->enabled());
  EXPECT_EQ(ink->Pinceau->connectedBody(), ink->CorpsGrab.get());
  EXPECT_EQ(ink->traitFin.get(), &ink->CorpsGrab->gameObject()) << "the line ends on the catch";
  float x = ink->CorpsGrab->position().x;
  blue.left->Hold({1, 0});
  engine.RunFrames(15);
  // The opponent stands to the right of the holder and must move further right, so a tie that
  // merely pulled him in would fail.
  EXPECT_GT(ink->CorpsGrab->position().x, x + 0.3f) << "dragged by the holder's stick";
  // A new throw takes the ink back: the tie lets go.
  Encre* again = Throw({0, 1});
  EXPECT_EQ(again, ink);
  EXPECT_NE(ink->state, Encre::Linked);
  EXPECT_FALSE(ink->Pinceau->enabled());
}

TEST_F(ThrownWeaponTest, ABrokenThrownTemplateNamesTheFilePathAndExpectation) {
  using broken::Child, broken::Component;
  // Each row gives a template, one edit that spoils it and text the error must contain. The
  // javelin row spoils the second path of its list, so checking only the first would not do. The
  // Pinceau11 rows go deeper each time: the brush, its ink, then a bar of that ink.
  broken::ExpectRefused(
      engine, {
                  {"weapons/thrown/Shuriken1.json", [](auto& j) { Component(j, "Shuriken").erase("Montagne"); },
                   "Montagne: expected the stars thrown"},
                  {"weapons/thrown/IceCream1.json",
                   [](auto& j) { Component(j, "IceCream")["Montagne"] = nlohmann::json::array(); },
                   "Montagne: expected a list of paths to the scoops"},
                  {"weapons/thrown/Spear11.json", [](auto& j) { Component(j, "Lancier")["Montagne"][1] = "Nowhere"; },
                   "Montagne: no object at path 'Nowhere'"},
                  {"weapons/thrown/Arc1.json", [](auto& j) { Component(j, "Arc").erase("ArcFil"); },
                   "ArcFil: expected the bow string's line"},
                  {"weapons/thrown/BanhxePHL1.json", [](auto& j) { Component(j, "Boomerang").erase("BoomGrab"); },
                   "BoomGrab: expected the hinge that holds the boomerang in the hand"},
                  {"weapons/thrown/Pinceau11.json", [](auto& j) { Component(j, "Pinceau")["Encre"] = "Pinceau1"; },
                   "Encre: expected ink objects carrying Encre"},
                  {"weapons/thrown/Pinceau11.json",
                   [](auto& j) { Component(Child(Child(j, "EncreBleu"), "Ink"), "Encre")["Solid"] = "../Ink"; },
                   "Solid: expected bars with a body, solidEncre, CollisionWeapon and DestroyInTime"},
                  {"weapons/thrown/Pinceau11.json",
                   [](auto& j) { Component(Child(Child(j, "EncreBleu"), "Bar 1"), "solidEncre")["DimChanger"] = 0; },
                   "DimChanger"},
              });
}

}  // namespace

// Everything thrown flies with a continuous-collision body: at the engine's top speed (2 units a
// step) it neither passes through a thin wall nor through a thin limb of the other side.
class ThrownTunnelTest : public WeaponFixture {};

TEST_F(ThrownTunnelTest, NothingThrownPassesThroughAThinWallOrLimbAtTopSpeed) {
  struct Case {
    int weapon;
    const char* object;
  } cases[] = {{7, "Arrow 1"}, {28, "Star 1"},     {10, "Scoop 1"}, {24, "Spear1"},
               {30, "Ink"},    {35, "BanhxePHL1"}, {40, "Xien1"}};
  Fighter blue = AddFighter(false, {-40, 0});
  for (bool limb : {false, true}) {
    eng::GameObject* obstacle = nullptr;
    {
      eng::Engine::BuildBatch batch(engine);
      obstacle = engine.CreateObject(limb ? "Limb" : "Wall");
      obstacle->SetLayer(limb ? WeaponLayers::RedBody : 0);
      obstacle->SetTag(limb ? "membre" : "mur");
      obstacle->transform().SetPosition({0, 0});
      // Thinner than one step of flight: from x = -3 at 2 units a step a body would stand at -1
      // and then at 1, never inside the 0.15. Only a check along the path between steps can stop
      // it.
      obstacle->AddComponent<eng::BoxCollider>()->SetSize({0.15f, 6});
      if (limb) obstacle->AddComponent<eng::Rigidbody>()->SetGravityScale(0);
    }
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.weapon) + " " + c.object + (limb ? " into a limb" : " into a wall"));
      WeaponCatalogue::Equipped w = WeaponCatalogue::Main().Create(c.weapon, false, blue.bout);
      ASSERT_TRUE(w);
      engine.RunFrames(1);
      // The flying object can be the weapon itself, as with a boomerang, or a part somewhere below
      // it.
      eng::GameObject* shot = w.main->name() == c.object ? w.main : w.main->FindDescendant(c.object);
      ASSERT_NE(shot, nullptr);
      // A boomerang hangs on a hinge in the hand, which would hold it back from the flight set up
      // below. For the other weapons the cast gives null.
      if (auto* held = dynamic_cast<Boomerang*>(w.scriptWeapon)) held->BoomGrab->SetEnabled(false);
      shot->SetActive(true);
      auto* body = shot->GetComponent<eng::Rigidbody>();
      body->SetGravityScale(0);
      body->SetPosition({-3, 0});
      body->SetRotation(0);
      body->SetVelocity({100, 0});
      // Six steps are 12 units at this speed, so a body that got through would end near x = 9,
      // well past the obstacle.
      engine.RunFrames(6);
      // Compared with where the obstacle is now, since the limb has a body and can be pushed.
      EXPECT_LT(body->position().x, obstacle->transform().Position().x);
      // Climbs to the object directly under the fighter, so that the whole weapon is destroyed and
      // not just its main part.
      eng::GameObject* root = w.main;
      while (root->parent() != blue.root) root = root->parent();
      engine.Destroy(root);
      // Undoes the push of the last hit so that each case meets the obstacle at x = 0. The wall
      // has no body, hence the null check.
      obstacle->transform().SetPosition({0, 0});
      if (auto* b = obstacle->GetComponent<eng::Rigidbody>()) b->SetVelocity({});
      engine.RunFrames(1);
    }
    engine.Destroy(obstacle);
    engine.RunFrames(1);
  }
}
