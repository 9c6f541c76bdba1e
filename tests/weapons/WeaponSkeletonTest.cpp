// The skeleton every weapon runs, seen through the katana (the plainest user of it): when the
// release gesture arms and fires, and which scheme lets it fire by itself.
#include "WeaponFixture.h"
#include "platform/core/ObjectTemplate.h"
#include "weapons/WeaponCatalogue.h"
#include "weapons/melee/katana.h"

namespace {

// Puts a katana in the blue fighter's hand and drives it through the stick alone. The tests then
// read the weapon's public state to tell arming (PowerhitReady), a gesture waiting for the button
// (directionChosen) and firing (Cooldown) apart.
class WeaponSkeletonTest : public WeaponFixture {
 protected:
  void SetUp() override {
    blue = AddFighter(false, {0, 0});
    red = AddFighter(true, {6, 0});
    red.steering->AI = false;
    auto equipped = WeaponCatalogue::Main().Create(14, false, blue.bout);
    weapon = dynamic_cast<katana*>(equipped.scriptWeapon);
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use weapon without
    // a null check.
    ASSERT_NE(weapon, nullptr);
    blue.steering->scriptWeapon = weapon;
    gameManager->OnePlayer = false;  // fighter 1 aims with the left stick
  }

  // The katana's move sets Cooldown to 375, so a value above 300 means it fired only a short while
  // ago. Check this soon after the gesture, and let Cooldown run down or reset it before testing
  // for another shot.
  bool Fired() const { return weapon->Cooldown > 300; }
  // Push the stick for `steps`, then let go for one step.
  void Flick(int steps = 3) {
    blue.left->Hold({0.25f, 0});
    engine.RunFrames(steps);
    blue.left->Release();
    engine.RunFrames(1);
  }
  // One step more than the hundred in which a push arms nothing.
  void PassArmingDelay() { engine.RunFrames(101); }

  Fighter blue, red;
  katana* weapon = nullptr;
};

TEST_F(WeaponSkeletonTest, NothingArmsInTheFirstHundredSteps) {
  blue.left->Hold({0.25f, 0});
  engine.RunFrames(100);
  blue.left->Release();
  engine.RunFrames(1);
  EXPECT_FALSE(weapon->PowerhitReady);
  EXPECT_FALSE(Fired());

  Flick();
  EXPECT_TRUE(Fired());
  EXPECT_FALSE(weapon->directionChosen);
}

TEST_F(WeaponSkeletonTest, LettingGoWithoutDeflectionNeverFires) {
  PassArmingDelay();
  blue.left->Hold({0, 0});
  engine.RunFrames(5);
  blue.left->Release();
  engine.RunFrames(5);
  EXPECT_FALSE(Fired());
}

// Arming outlives the deflection: Hold({0, 0}) centres the stick but keeps IsTouching true, and
// only Release clears it and lets the move go.
TEST_F(WeaponSkeletonTest, ACentredStickStillTouchedWaitsForTheFinger) {
  PassArmingDelay();
  blue.left->Hold({0.25f, 0.1f});
  engine.RunFrames(3);
  blue.left->Hold({0, 0});
  engine.RunFrames(5);
  EXPECT_TRUE(weapon->PowerhitReady);
  EXPECT_FALSE(Fired());
  blue.left->Release();
  engine.RunFrames(1);
  EXPECT_TRUE(Fired());
}

TEST_F(WeaponSkeletonTest, PushingDuringTheCooldownArmsNothing) {
  PassArmingDelay();
  Flick();
  ASSERT_TRUE(Fired());
  blue.left->Hold({0, 0.25f});
  engine.RunFrames(3);
  EXPECT_FALSE(weapon->PowerhitReady);
  blue.left->Release();
  // The argument is read once, before the frames run, so this waits out exactly what was left of
  // the cooldown.
  engine.RunFrames(weapon->Cooldown);
  EXPECT_LE(weapon->Cooldown, 0);
  Flick();
  EXPECT_TRUE(Fired());
}

// The left stick points up and the right stick points right, so the weapon's direction reveals
// which one it read. With one player, fighter 1 uses the right stick unless LeftUser is set; with
// two, fighter 1 has the left and fighter 2 the right.
TEST_F(WeaponSkeletonTest, TheStickThatAimsIsTheOneThatMovesTheFighter) {
  struct Case {
    bool onePlayer, leftUser, playerTwo;
    bool rightStick;
  } cases[] = {
      {true, false, false, true}, {true, true, false, false}, {false, false, false, false},
      {false, false, true, true}, {true, false, true, true},
  };
  Fighter* fighters[] = {&blue, &red};
  auto* redWeapon = dynamic_cast<katana*>(WeaponCatalogue::Main().Create(14, true, red.bout).scriptWeapon);
  ASSERT_NE(redWeapon, nullptr);
  for (const Case& c : cases) {
    gameManager->OnePlayer = c.onePlayer;
    gameManager->LeftUser = c.leftUser;
    Fighter& f = *fighters[c.playerTwo];
    f.left->Hold({0, 0.2f});
    f.right->Hold({0.2f, 0});
    engine.RunFrames(1);
    katana* w = c.playerTwo ? redWeapon : weapon;
    // The expected values have length 1 although the sticks are pushed only 0.2: direction is
    // normalised.
    EXPECT_EQ(w->direction, c.rightStick ? eng::Vec2(1, 0) : eng::Vec2(0, 1))
        << "one player " << c.onePlayer << ", left user " << c.leftUser << ", player two " << c.playerTwo;
    EXPECT_EQ(w->Power, w->direction);
    f.left->Release();
    f.right->Release();
  }
}

TEST_F(WeaponSkeletonTest, OnlyAHumanInTheTwoHandSchemeWaitsForTheButton) {
  struct Case {
    ControllVersion scheme;
    bool computer;
    bool firesByItself;
  } cases[] = {
      {ControllVersion::OneHand, false, true},
      {ControllVersion::TwoHand, false, false},
      {ControllVersion::TwoHand, true, true},
      {ControllVersion::OneHand, true, true},
  };
  PassArmingDelay();
  for (const Case& c : cases) {
    GameParameter::controllVersion = c.scheme;
    // Both are reset because the previous row may have left a running cooldown or an unspent
    // gesture.
    weapon->Cooldown = 0;
    weapon->directionChosen = false;
    blue.steering->AI = c.computer;
    // The computer's stick is its movement: it arms while it moves and fires when it pauses.
    if (c.computer) {
      blue.steering->direction = {0.6f, 0.8f};
      engine.RunFrames(3);
      blue.steering->direction = {};
      engine.RunFrames(1);
    } else {
      Flick();
    }
    EXPECT_EQ(Fired(), c.firesByItself) << "two-hand " << (c.scheme == ControllVersion::TwoHand) << ", computer "
                                        << c.computer;
    // Firing spends the gesture, so directionChosen stays true just in the row that waits for the
    // button.
    EXPECT_EQ(weapon->directionChosen, !c.firesByItself);
  }
  // The waiting human's button fires it and spends the gesture.
  blue.steering->AI = false;
  weapon->Cooldown = 0;
  weapon->directionChosen = true;
  blue.steering->attackIsReady = true;
  blue.steering->Attack();
  EXPECT_TRUE(Fired());
  EXPECT_FALSE(weapon->directionChosen);
}

TEST_F(WeaponSkeletonTest, TheDefaultPowerDirectionRunsAlongTheWeapon) {
  eng::Vec2 d = weapon->DefaultPowerDirection();
  eng::Vec2 along = weapon->positionDirection->transform().Position() - weapon->positionCenter->transform().Position();
  EXPECT_NEAR(d.Length(), 1, 1e-5);
  // A zero cross product also accepts the opposite direction: for d = (1, 0) and along = (-2, 0)
  // it is 0, but the dot product is -2 and fails the next check.
  EXPECT_NEAR(eng::Vec2::Cross(d, along), 0, 1e-4);
  EXPECT_GT(eng::Vec2::Dot(d, along), 0);
}

}  // namespace
