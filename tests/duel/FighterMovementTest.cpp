/*
 * Runs player 1's fighter in the physics scene and checks standing, walking, jumping, the shield
 * and the power jump charge. HumanPlayer1 spawns the fighter and attaches a stick without images;
 * the tests then write inputVector on it and step the simulation. Fifty steps make one second, so
 * waits are given as step counts. Most checks first let the fighter settle on the floor, because
 * jumps and charges depend on ground contact.
 */
#include <cmath>

#include "FighterTest.h"
#include "weapons/BouclierAbility.h"
#include "weapons/DestroyInTime.h"

namespace {

class FighterMovementTest : public FighterScene {
 protected:
  // Player 1 alone, steered by the test through its right stick.
  PlayerDirection* HumanPlayer1() {
    // OnePlayer has to be set before the fighters are spawned. The stick can only be attached
    // afterwards, since it is stored in the spawned PlayerDirection.
    gm->OnePlayer = true;
    SpawnFighters(8, false);
    PlayerDirection* pd = Steering(false);
    stick = Stick(pd);
    return pd;
  }
  Joystick* stick = nullptr;
};

TEST_F(FighterMovementTest, IdleFighterStaysUprightForAMinute) {
  HumanPlayer1();
  eng::Rigidbody* corps = Body("Corps");
  float lowest = 1e9f, worstTilt = 0;
  for (int step = 0; step < 3000; ++step) {
    Run(1);
    // The first 100 steps, two seconds, are left out so that the drop onto the floor does not
    // count as sinking or tipping.
    if (step < 100) continue;  // settling onto the floor
    lowest = std::min(lowest, corps->position().y);
    worstTilt = std::max(worstTilt, std::fabs(corps->rotation()));
  }
  EXPECT_GT(lowest, 2.4f) << "the torso sank toward the floor";
  EXPECT_LT(worstTilt, 20) << "the torso tipped over";
  EXPECT_GT(Body("Tete")->position().y, corps->position().y);
}

TEST_F(FighterMovementTest, SteeredSidewaysWalksWithAlternatingLegs) {
  HumanPlayer1();
  Run(50);
  eng::Rigidbody* corps = Body("Corps");
  float start = corps->position().x;
  stick->inputVector = {Joystick::kMaxInput, 0};
  Jambe* a = Leg("Jambe 1");
  Jambe* b = Leg("Jambe 2");
  int swaps = 0, opposite = 0, lastState = a->state;
  for (int step = 0; step < 200; ++step) {
    Run(1);
    // The two legs are compared at each step, while swaps counts only the changes of the first
    // leg.
    opposite += a->state != b->state;  // a swap may leave both alike for a step or two
    swaps += a->state != lastState;
    lastState = a->state;
  }
  EXPECT_GE(swaps, 4) << "the legs should swap several times in 4 s";
  EXPECT_GE(opposite, 180) << "the legs should swing in opposite directions";
  EXPECT_GT(corps->position().x - start, 3) << "the fighter should have walked right";
  EXPECT_GT(corps->position().y, 2.4f);
}

TEST_F(FighterMovementTest, JumpsOnlyOnTheGroundAndStraightUpWithoutSteering) {
  PlayerDirection* pd = HumanPlayer1();
  Run(60);
  eng::Rigidbody* corps = Body("Corps");

  // 30 is the boundary value: Jump does nothing at exactly 30 and works only above it, which is
  // what the wait below looks for.
  pd->ColTime = 30;  // airborne for a while: the ground timer has run down
  eng::Vec2 before = corps->velocity();
  pd->Jump();
  EXPECT_EQ(corps->velocity(), before);
  EXPECT_TRUE(pd->jumpIsReady);

  for (int step = 0; step < 50 && pd->ColTime <= 30; ++step) Run(1);
  ASSERT_GT(pd->ColTime, 30) << "the feet keep touching the floor";
  before = corps->velocity();
  pd->Jump();
  EXPECT_FALSE(pd->jumpIsReady);
  EXPECT_EQ(pd->direction, eng::Vec2(0, 1));
  // Taking the difference removes whatever speed the body already had, leaving the jump's own
  // kick: an impulse of 160 divided by the torso's mass.
  eng::Vec2 kick = corps->velocity() - before;
  EXPECT_NEAR(kick.x, 0, 1e-4) << "without steering the jump goes straight up";
  EXPECT_NEAR(kick.y, 160 / corps->mass(), 1e-3);
  float ground = corps->position().y, peak = ground;
  for (int step = 0; step < 40; ++step) {
    Run(1);
    peak = std::max(peak, corps->position().y);
  }
  EXPECT_GT(peak - ground, 1.0f);
  Run(60);
  EXPECT_TRUE(pd->jumpIsReady) << "ready again 2 s after the jump";
}

TEST_F(FighterMovementTest, ShieldShrinksWithEachUseAndRefreshesAfterARest) {
  PlayerDirection* pd = HumanPlayer1();
  Run(60);
  eng::GameObject* shield = engine.FindIncludingInactive("Shield");
  auto* life = shield->GetComponent<DestroyInTime>();
  auto* bubble = shield->GetComponent<BouclierAbility>();
  ASSERT_FALSE(shield->activeSelf());

  stick->inputVector = {0, -Joystick::kMaxInput};
  auto raise = [&] {
    for (int step = 0; step < 45 && !(shield->activeSelf() && pd->timeShield == 10); ++step) Run(1);
  };
  raise();
  ASSERT_TRUE(shield->activeSelf());
  // A use divides both the life and the size by 1.4: 140 becomes 100, and 6 becomes about 4.29.
  // The life is a whole number, so 100 / 1.4 = 71.4 is expected as 71.
  EXPECT_EQ(life->timeToDesactive, 100);
  EXPECT_NEAR(bubble->sizeMax, 6 / 1.4f, 1e-4);

  raise();
  EXPECT_EQ(life->timeToDesactive, 71);
  EXPECT_NEAR(bubble->sizeMax, 6 / 1.4f / 1.4f, 1e-4);

  stick->inputVector = {};
  while (shield->activeSelf()) Run(1);
  Run(100);
  EXPECT_EQ(life->timeToDesactive, 140);
  EXPECT_EQ(bubble->sizeMax, 6);
}

TEST_F(FighterMovementTest, PushingUpChargesThePowerJumpOnlyWithoutAJumpButton) {
  for (ControllVersion scheme : {ControllVersion::TwoHand, ControllVersion::OneHand}) {
    SCOPED_TRACE(static_cast<int>(scheme));
    PlayerDirection* pd = HumanPlayer1();
    GameParameter::controllVersion = scheme;
    Run(60);
    stick->inputVector = {0, Joystick::kMaxInput};
    int most = 0;
    // Thirty steps are fewer than the 45 a power jump needs, so the charge is watched while it
    // builds and not after it has fired.
    for (int step = 0; step < 30; ++step) {
      Run(1);
      most = std::max(most, pd->AbilityControl);
    }
    EXPECT_EQ(most > 0, scheme == ControllVersion::OneHand);
    engine.Destroy(p1);
    // HumanPlayer1 creates a new stick on each pass, so the old one is removed along with the
    // fighter.
    engine.Destroy(&stick->gameObject());
    Run(1);
  }
}

}  // namespace
