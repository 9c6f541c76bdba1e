// The power move of each blade, built from its template in the hand of the game's own fighter.
#include "WeaponFixture.h"
#include "duel/fighter/Jambe.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PointEffector.h"
#include "weapons/WeaponCatalogue.h"
#include "weapons/melee/ChainSaw.h"
#include "weapons/melee/FireBlade.h"
#include "weapons/melee/FireBlade2.h"
#include "weapons/melee/Hammer.h"
#include "weapons/melee/Sword.h"
#include "weapons/melee/katana.h"

namespace {

class WeaponPowerMoveTest : public WeaponFixture {
 protected:
  void SetUp() override {
    blue = AddGameFighter(false, 0);
    gameManager->OnePlayer = false;  // fighter 1 aims with the left stick
  }

  template <typename T>
  T* Equip(int number) {
    return EquipWeapon<T>(blue, number);
  }

  // The gauge timer first ticks at 0.7 s, then every 0.4 s; ten ticks fill it.
  static int StepsToTicks(int ticks) { return 35 + (ticks - 1) * 20; }

  void Flick(eng::Vec2 stick) { FlickStick(blue, stick); }

  Fighter blue;
};

TEST_F(WeaponPowerMoveTest, TheSwordGaugeFillsInTenTicksAndAnEarlyPressDoesNothing) {
  auto* sword = Equip<Sword>(1);
  ASSERT_NE(sword, nullptr);
  engine.RunFrames(StepsToTicks(9));
  EXPECT_NEAR(sword->Propulsion, -3.15f, 1e-4);
  sword->directionChosen = true;
  sword->DoAttack();
  EXPECT_EQ(sword->RecupHit, 0);
  EXPECT_FALSE(sword->directionChosen);

  engine.RunFrames(20);
  EXPECT_NEAR(sword->Propulsion, -3.5f, 1e-4);
  engine.RunFrames(20);
  EXPECT_FLOAT_EQ(sword->Propulsion, Sword::kGaugeFull);
}

TEST_F(WeaponPowerMoveTest, TheSwordDashesAlongTheAimUntilItsGaugeIsSpent) {
  auto* sword = Equip<Sword>(1);
  engine.RunFrames(StepsToTicks(10));
  eng::Vec2 start = sword->transform().Position();
  Flick({0.25f, 0});
  ASSERT_GT(sword->RecupHit, 90);
  EXPECT_TRUE(sword->skillEffect->activeSelf());
  EXPECT_EQ(sword->Powerhit, eng::Vec2(0.5f, 0));
  engine.RunFrames(1);
  // The legs lean into the push.
  auto legs = blue.root->GetComponentsInChildren<Jambe>();
  ASSERT_EQ(legs.size(), 2u);
  for (Jambe* leg : legs) EXPECT_EQ(leg->WeaponMoove, sword->Powerhit);

  int steps = 2;
  while (sword->RecupHit > 0 && steps < 200) {
    engine.RunFrames(1);
    ++steps;
  }
  EXPECT_GE(steps, 60);
  EXPECT_LE(steps, 72);
  eng::Vec2 travel = sword->transform().Position() - start;
  // 0.5 x speed2 x 0.02 a step, less what the fighter it drags holds back.
  EXPECT_GT(travel.x, 0.5f * sword->speed2 * 0.02f * 60 * 0.25f);
  EXPECT_GT(blue.torso->position().x, 2) << "the fighter is carried along";
  EXPECT_LT(std::abs(travel.y), travel.x * 0.2f);
  EXPECT_FLOAT_EQ(sword->Propulsion, 0);
  EXPECT_EQ(sword->Powerhit, eng::Vec2());
  EXPECT_FALSE(sword->skillEffect->activeSelf());
}

TEST_F(WeaponPowerMoveTest, TheChainSawCutsAndShowsItsRunningLookOnlyDuringItsMove) {
  auto* saw = Equip<ChainSaw>(38);
  ASSERT_NE(saw, nullptr);
  auto state = [&] { return std::tuple{saw->box->enabled(), saw->normal->activeSelf(), saw->ulti->activeSelf()}; };
  EXPECT_EQ(state(), std::tuple(false, true, false));
  engine.RunFrames(StepsToTicks(10));
  saw->DoAttack();
  EXPECT_EQ(state(), std::tuple(true, false, true));
  engine.RunFrames(75);
  EXPECT_EQ(saw->RecupHit, 0);
  EXPECT_EQ(state(), std::tuple(false, true, false));
}

TEST_F(WeaponPowerMoveTest, TheHammerSpinsTowardsItsAimThenHoldsStillUntilRecharged) {
  auto* hammer = Equip<Hammer>(2);
  ASSERT_NE(hammer, nullptr);
  EXPECT_FLOAT_EQ(hammer->KnockBack->forceMagnitude(), 1035);
  EXPECT_FLOAT_EQ(hammer->KnockBackTaille->radius(), 1.1f);
  auto* body = hammer->rbSword.get();

  for (float side : {-1.0f, 1.0f}) {
    SCOPED_TRACE(side < 0 ? "aimed left" : "aimed right");
    hammer->Propulsion = Sword::kGaugeFull;
    engine.RunFrames(101);
    Flick({0.25f * side, 0});
    ASSERT_EQ(hammer->RecupHit, 100);
    engine.RunFrames(15);
    // Left spins counter-clockwise, right clockwise: the head swings over to the aimed side.
    EXPECT_GT(body->angularVelocity() * -side, 200);
    while (hammer->RecupHit > 0) engine.RunFrames(1);
    EXPECT_TRUE(hammer->zeroAtteintGaz);
    body->SetAngularVelocity(0);
    body->SetVelocity({});
    blue.hand->SetAngularVelocity(0);
    blue.hand->SetVelocity({});
    // Spent: the stick neither leans the legs nor spins it until the gauge is full again.
    blue.left->Hold({0.25f * side, 0});
    engine.RunFrames(5);
    EXPECT_EQ(hammer->Powerhit, eng::Vec2());
    blue.left->Release();
    engine.RunFrames(1);
  }
}

TEST_F(WeaponPowerMoveTest, TheKatanaSwingsTenTimesHarderFor148StepsAndWaits375) {
  auto* blade = Equip<katana>(14);
  ASSERT_NE(blade, nullptr);
  float normal = blade->maniment;
  engine.RunFrames(101);
  Flick({0, 0.25f});
  EXPECT_FLOAT_EQ(blade->maniment, normal * 10);
  EXPECT_TRUE(blade->fire->activeSelf());
  EXPECT_EQ(blade->Cooldown, 375);
  // The button does not wait for the cooldown, and pressing it again while boosted must not
  // stack the boost.
  blade->DoAttack();
  EXPECT_FLOAT_EQ(blade->maniment, normal * 10);
  engine.RunFrames(147);
  EXPECT_FLOAT_EQ(blade->maniment, normal * 10);
  engine.RunFrames(1);
  EXPECT_FLOAT_EQ(blade->maniment, normal);
  EXPECT_FALSE(blade->fire->activeSelf());
  engine.RunFrames(blade->Cooldown);
  Flick({0, 0.25f});
  EXPECT_FLOAT_EQ(blade->maniment, normal * 10);
}

TEST_F(WeaponPowerMoveTest, TheFireBladesSpinAndBoostTogetherOnTheButton) {
  GameParameter::controllVersion = ControllVersion::TwoHand;
  auto* main = Equip<FireBlade>(34);
  ASSERT_NE(main, nullptr);
  auto* second = dynamic_cast<FireBlade2*>(blue.steering->scriptWeapon2.get());
  ASSERT_NE(second, nullptr);
  float normal = second->maniment;
  engine.RunFrames(StepsToTicks(10));
  blue.steering->Attack();
  EXPECT_EQ(main->RecupHit, 100);
  EXPECT_TRUE(main->skillEffect->activeSelf());
  EXPECT_FLOAT_EQ(second->maniment, normal * 10);
  EXPECT_TRUE(second->fxSkill->activeSelf());
  EXPECT_EQ(second->Cooldown, 375);
}

}  // namespace
