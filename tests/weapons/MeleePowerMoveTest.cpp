// The power move of each melee family, built from its template in the hand of the game's own
// fighter standing on a floor, fired by the one-hand gesture or the button.
#include "WeaponFixture.h"
#include "duel/fighter/Jambe.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/render/SpriteRenderer.h"
#include "weapons/CollisionWeapon.h"
#include "weapons/WeaponCatalogue.h"
#include "weapons/melee/Boot.h"
#include "weapons/melee/Bouclier.h"
#include "weapons/melee/BusterSword.h"
#include "weapons/melee/Faux.h"
#include "weapons/melee/Gauntlet.h"
#include "weapons/melee/GayNhuY.h"
#include "weapons/melee/Hache.h"
#include "weapons/melee/Knife.h"
#include "weapons/melee/Lance.h"
#include "weapons/melee/SCi.h"
#include "weapons/melee/Yoyo.h"
#include "weapons/melee/lightsab.h"

namespace {

// Puts a weapon in the hand of a blue fighter, fires its power move and follows the move by
// counting steps. Many of the counts are tied to the length of a phase, such as 80 steps for the
// staff or 85 for the saw, so changing a weapon's timing means changing them too.
class MeleePowerMoveTest : public WeaponFixture {
 protected:
  void SetUp() override {
    blue = AddGameFighter(false, 0);
    gameManager->OnePlayer = false;  // fighter 1 aims with the left stick
  }

  // Callers check the result with ASSERT_NE before using it. The moves they then fire start from a
  // weapon already able to arm.
  template <typename T>
  T* Equip(int number) {
    T* weapon = EquipWeapon<T>(blue, number);
    engine.RunFrames(101);  // past the first 100 steps, when nothing arms
    return weapon;
  }

  void Flick(eng::Vec2 stick) { FlickStick(blue, stick); }

  // Finds a part by name below the fighter's root. Body dereferences the result at once, so the
  // name must exist there.
  eng::GameObject* Part(const char* name) { return blue.root->FindDescendant(name); }
  eng::Rigidbody* Body(const char* name) { return Part(name)->GetComponent<eng::Rigidbody>(); }
  static bool RotationFrozen(eng::Rigidbody* b) {
    return eng::Has(b->constraints(), eng::RigidbodyConstraints::FreezeRotation);
  }

  Fighter blue;
};

TEST_F(MeleePowerMoveTest, TheStaffGrowsLocksTheBodyAndShrinksBack) {
  auto* staff = Equip<GayNhuY>(36);
  ASSERT_NE(staff, nullptr);
  // Measured before the move, since the growth is a factor of 1.7 on whatever length the template
  // gives.
  float length = staff->transform().localScale().x;
  Flick({0.5f, 0});
  EXPECT_EQ(staff->Cooldown, 200);
  EXPECT_FLOAT_EQ(staff->transform().localScale().x, length * 1.7f);
  engine.RunFrames(1);
  for (const char* part : {"bras", "bras 2", "Corps"}) EXPECT_TRUE(RotationFrozen(Body(part))) << part;
  // A second press while grown keeps the one growth.
  staff->DoAttack();
  // A growth applied twice would give 1.7 * 1.7 = 2.89 times the length.
  EXPECT_FLOAT_EQ(staff->transform().localScale().x, length * 1.7f);
  // The button restarts the cooldown: the staff shrinks 80 steps after the last press.
  engine.RunFrames(80);
  EXPECT_FLOAT_EQ(staff->transform().localScale().x, length);
  EXPECT_FALSE(RotationFrozen(Body("Corps"))) << "freed once the lock and its power ran out";
}

TEST_F(MeleePowerMoveTest, TheShieldThrowsAShockWaveOrBashesAlongTheAim) {
  auto* shield = Equip<Bouclier>(22);
  ASSERT_NE(shield, nullptr);
  // Power selects the move: 1 sends the shock wave, 0 bashes with the shield itself.
  shield->Power = 1;
  eng::Vec2 along = shield->DefaultPowerDirection();
  shield->DoAttack();
  ASSERT_TRUE(shield->Shockwave->activeSelf());
  eng::Vec2 from = shield->Shockwave->transform().Position();
  engine.RunFrames(10);
  // Projecting the flight on the facing ignores sideways drift; more than 5 in ten steps means
  // over 0.5 a step on average.
  EXPECT_GT(eng::Vec2::Dot(shield->Shockwave->transform().Position() - from, along), 5)
      << "flies the way the shield faces";

  shield->Cooldown = 0;
  shield->Power = 0;
  engine.RunFrames(1);
  eng::Vec2 start = shield->rb->position();
  shield->DoAttack();
  EXPECT_FLOAT_EQ(shield->rb->drag(), Bouclier::kBashDrag);
  engine.RunFrames(1);
  EXPECT_TRUE(RotationFrozen(shield->rb.get()));
  engine.RunFrames(48);
  // Driven 0.8 a step along the aim, held back by the fighter it drags.
  EXPECT_GT(shield->rb->position().x - start.x, 0.4f);
  // Together 80 steps after the bash began, 1 + 48 + 31, the extra drag must be gone.
  engine.RunFrames(31);
  EXPECT_FLOAT_EQ(shield->rb->drag(), 0);
}

TEST_F(MeleePowerMoveTest, TheBroadSwordAlwaysThrowsItsShockWave) {
  auto* blade = Equip<BusterSword>(37);
  ASSERT_NE(blade, nullptr);
  for (int power : {0, 1}) {
    blade->Power = power;
    blade->Cooldown = 0;
    // Hidden again before the attack, so a wave left over from power 0 cannot satisfy the check
    // for power 1.
    blade->Shockwave->SetActive(false);
    blade->DoAttack();
    EXPECT_TRUE(blade->Shockwave->activeSelf()) << "power " << power;
    engine.RunFrames(60);
  }
}

TEST_F(MeleePowerMoveTest, TheAxeLeapsSlamsAndRaisesOneRockWhereItStrikesTheGround) {
  auto* axe = Equip<Hache>(19);
  ASSERT_NE(axe, nullptr);
  float ground = blue.torso->position().y;
  Flick({0.5f, 0});
  EXPECT_EQ(axe->gameObject().layer(), WeaponLayers::BluePower);
  engine.RunFrames(20);
  EXPECT_GT(blue.torso->position().y, ground + 1) << "the leap";
  float top = blue.torso->position().y;
  // The step of the landing depends on the physics, so the wait is open but gives up after 120
  // steps; the assertion then tells a slam that landed from one that never did.
  int steps = 0;
  while (!axe->Impact && steps++ < 120) engine.RunFrames(1);
  ASSERT_TRUE(axe->Impact) << "the slam reaches the ground";
  EXPECT_LT(blue.torso->position().y, top);
  ASSERT_TRUE(axe->Montagne->activeSelf());
  eng::Vec2 small = axe->Montagne->transform().localScale();
  engine.RunFrames(10);
  EXPECT_GT(axe->Montagne->transform().localScale().y, small.y) << "the rock rises";
  EXPECT_TRUE(axe->boxEffect->enabled());
  engine.RunFrames(120);
  EXPECT_EQ(axe->gameObject().layer(), WeaponLayers::BlueWeapon);
  EXPECT_FALSE(RotationFrozen(blue.torso));
  EXPECT_FALSE(axe->boxEffect->enabled());
}

TEST_F(MeleePowerMoveTest, TheLanceThrustsAlongItsShaftAndComesBack) {
  auto* lance = Equip<Lance>(20);
  ASSERT_NE(lance, nullptr);
  // Distance from the hand to the weapon's marker, so movement of the fighter as a whole does not
  // count as a thrust.
  auto reach = [&] { return (lance->positionDirection->transform().Position() - blue.hand->position()).Length(); };
  float rest = reach();
  Flick({0.5f, 0});
  float longest = rest;
  for (int i = 0; i < 70; ++i) {
    engine.RunFrames(1);
    // The longest reach is sampled at each step because by the end of the 70 the lance is back and
    // the distance would show nothing.
    longest = std::max(longest, reach());
  }
  EXPECT_GT(longest, rest + 0.5f);
  EXPECT_FLOAT_EQ(lance->anchor, Lance::kBack);
  EXPECT_FALSE(RotationFrozen(lance->rb.get()));
}

TEST_F(MeleePowerMoveTest, TheKnifeSlashesThreeTimesCarryingTheFighterThenRests) {
  auto* knife = Equip<Knife>(12);
  ASSERT_NE(knife, nullptr);
  float start = blue.torso->position().x;
  for (int slash = 1; slash <= 3; ++slash) {
    Flick({1, 0});
    // The first two slashes set a short cooldown of 20 steps, which the run below waits out so
    // that the next flick fires; the third costs 250.
    EXPECT_EQ(knife->Cooldown, slash < 3 ? 20 : 250) << slash;
    EXPECT_TRUE(knife->SliceKnife->activeSelf());
    engine.RunFrames(20);
  }
  EXPECT_GT(blue.torso->position().x - start, 3) << "carried along by the slashes";
  EXPECT_TRUE(blue.torso->gameObject().GetComponent<eng::Collider>()->enabled()) << "solid again after each slash";
  EXPECT_EQ(knife->ImageIsReady->color, WeaponBehaviour::kSpent);
}

TEST_F(MeleePowerMoveTest, TheScytheSweepsWideAndTurnsTheFighterGhostlyFor50Steps) {
  for (int number : {17, 43}) {
    SCOPED_TRACE(number);
    auto* scythe = Equip<Faux>(number);
    ASSERT_NE(scythe, nullptr);
    Flick({0.5f, 0});
    // The tolerance of 0.2 leaves room for one step of shrinking at 0.16. After 50 steps 15 - 0.16
    // * 50 = 7 remains.
    EXPECT_NEAR(scythe->sweepRadius(), 15, 0.2f);
    EXPECT_EQ(Part("Tete")->layer(), WeaponLayers::Ghost);
    EXPECT_FLOAT_EQ(Part("Tete")->GetComponent<eng::SpriteRenderer>()->color.a, Faux::kGhostAlpha);
    EXPECT_EQ(scythe->gameObject().layer(), WeaponLayers::BlueWeapon) << "the scythe stays solid";
    // Compares two truths: number 43 must show the extra effect, while 17 passes whether it lacks
    // the object or keeps it inactive.
    EXPECT_EQ(scythe->fxQuyKiem && scythe->fxQuyKiem->activeSelf(), number == 43);
    engine.RunFrames(50);
    EXPECT_NEAR(scythe->sweepRadius(), 15 - 0.16f * 50, 0.2f);
    EXPECT_EQ(Part("Tete")->layer(), WeaponLayers::BlueBody);
    EXPECT_FLOAT_EQ(Part("Tete")->GetComponent<eng::SpriteRenderer>()->color.a, 1);
    engine.RunFrames(60);
    EXPECT_FALSE(scythe->ObjectEnvoi->activeSelf());
    // One fighter serves both numbers, so the first scythe has to be gone before the second is
    // equipped.
    engine.Destroy(&scythe->gameObject());
    engine.RunFrames(1);
  }
}

TEST_F(MeleePowerMoveTest, TheSawDoublesItsBladeFor85Steps) {
  auto* saw = Equip<SCi>(18);
  ASSERT_NE(saw, nullptr);
  eng::GameObject* blade = saw->gameObject().FindChild("Scie11");
  Flick({0.5f, 0});
  EXPECT_FLOAT_EQ(blade->transform().localScale().x, 2);
  EXPECT_TRUE(saw->skillEffect->activeSelf());
  engine.RunFrames(85);
  EXPECT_FLOAT_EQ(blade->transform().localScale().x, 1);
  EXPECT_FALSE(saw->skillEffect->activeSelf());
}

TEST_F(MeleePowerMoveTest, TheBootsRunTheLegsFastKickUpAndExplodeOnTheNextTouch) {
  auto* boot = Equip<Boot>(8);
  ASSERT_NE(boot, nullptr);
  for (Jambe* leg : blue.root->GetComponentsInChildren<Jambe>()) EXPECT_FLOAT_EQ(leg->revSpeed, Boot::kLegSpeed);
  {
    // A ledge over the boot for the kick to strike.
    eng::Engine::BuildBatch batch(engine);
    // The ledge is placed from the boot's present position, and its batch closes with the block,
    // before the kick.
    eng::GameObject* ledge = engine.CreateObject("Ledge");
    ledge->transform().SetPosition(boot->rb->position() + eng::Vec2{0, 1.5f});
    ledge->AddComponent<eng::BoxCollider>()->SetSize({4, 0.3f});
  }
  float before = boot->rb->velocity().y;
  boot->DoAttack();
  // No step runs between the two readings, so the gain comes from the attack itself and not from
  // gravity or the floor.
  EXPECT_GT(boot->rb->velocity().y - before, 20) << "kicked upward";
  EXPECT_TRUE(boot->GoOn);
  int steps = 0;
  while (boot->GoOn && steps++ < 150) engine.RunFrames(1);
  EXPECT_TRUE(boot->ExplosionYoyo->activeSelf()) << "the landing sets off the blast";
}

TEST_F(MeleePowerMoveTest, TheGlovesCarryTheFighterThenFlyOffAndComeBack) {
  auto* glove = Equip<Gauntlet>(9);
  ASSERT_NE(glove, nullptr);
  float start = blue.torso->position().x;
  Flick({1, 0});
  // The extra brackets keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(glove->imageGant->color, (eng::Color{0, 0, 0})) << "black from the release";
  EXPECT_EQ(glove->UltTime, 150);
  engine.RunFrames(28);
  EXPECT_TRUE(glove->Propulse1->activeSelf());
  EXPECT_GT(blue.torso->position().x - start, 1) << "the jets carry the fighter";
  engine.RunFrames(3);
  EXPECT_TRUE(glove->PunchJet1->activeSelf());
  EXPECT_TRUE(glove->PunchJet2->activeSelf());
  EXPECT_FALSE(glove->gameObject().GetComponent<eng::Collider>()->enabled()) << "the glove itself has flown";
  engine.RunFrames(40);
  EXPECT_TRUE(glove->gameObject().GetComponent<eng::Collider>()->enabled());
  // Runs the number of steps the cooldown holds at this moment, whatever the earlier runs used up.
  engine.RunFrames(glove->Cooldown);
  EXPECT_EQ(glove->imageGant->color, (eng::Color{1, 1, 1}));
}

TEST_F(MeleePowerMoveTest, TheYoyoExplodesAndHangsStillFor50Steps) {
  auto* yoyo = Equip<Yoyo>(6);
  ASSERT_NE(yoyo, nullptr);
  Flick({0.5f, 0});
  EXPECT_TRUE(yoyo->ExplosionYoyo->activeSelf());
  EXPECT_TRUE(yoyo->ExplosionYoyoCollider->activeSelf());
  // Taken after the blast: 40 steps on, the yoyo may have moved less than 0.05, and by 60 it must
  // be free.
  eng::Vec2 at = yoyo->rb->position();
  engine.RunFrames(40);
  EXPECT_LT((yoyo->rb->position() - at).Length(), 0.05f);
  engine.RunFrames(20);
  EXPECT_FALSE(yoyo->frozen());
}

TEST_F(MeleePowerMoveTest, TheLightSaberSplitsAndJoinsOnEveryMoveAndSpendsAPendingForce) {
  auto* saber = Equip<lightsab>(25);
  ASSERT_NE(saber, nullptr);
  ASSERT_TRUE(saber->MainSabre);
  float single = saber->saberStat->DAMAGE;
  saber->power = lightsab::kLightning;
  // The first move goes through the fighter's steering, the second calls the weapon directly; both
  // must toggle the blade.
  blue.steering->Attack();
  EXPECT_TRUE(saber->DoubleActive);
  EXPECT_FALSE(saber->AutreSabre->activeSelf());
  EXPECT_TRUE(saber->doubleSabreApp->activeSelf());
  EXPECT_FLOAT_EQ(saber->saberStat->DAMAGE, saber->doubleDamage);
  EXPECT_GT(saber->doubleDamage, single) << "the double blade cuts harder";
  EXPECT_FLOAT_EQ(saber->mainHing->upperAngle(), 180);
  EXPECT_TRUE(saber->forceEclairPower->activeSelf()) << "the pending lightning is spent";
  EXPECT_EQ(saber->power, lightsab::kNone);
  engine.RunFrames(12);
  saber->DoAttack();
  EXPECT_FALSE(saber->DoubleActive);
  EXPECT_TRUE(saber->AutreSabre->activeSelf());
  // Joining must restore the value read before the split, and the hinge limit goes back from 180
  // to 90.
  EXPECT_FLOAT_EQ(saber->saberStat->DAMAGE, single);
  EXPECT_FLOAT_EQ(saber->mainHing->upperAngle(), 90);
}

}  // namespace
