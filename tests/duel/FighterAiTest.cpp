#include <array>

#include "FighterTest.h"

namespace {

class FighterAiTest : public FighterScene {
 protected:
  // A computer-steered player 2 at a level, without a body: the decisions need none.
  PlayerDirection* Computer(int level) {
    gm->OnePlayer = true;
    gm->AiLevel = level;
    eng::Engine::BuildBatch batch(engine);
    auto* pd = engine.CreateObject("bout2")->AddComponent<PlayerDirection>();
    pd->PlayerOneOrTwo = true;
    return pd;
  }
};

TEST_F(FighterAiTest, WeightsFollowTheLevel) {
  struct Row {
    int level, cherche, random, shield, jump, rienfaire, ability;
  };
  const Row rows[] = {
      {1, 16, 24, 1, 2, 32, 1},  {2, 27, 21, 1, 4, 28, 1},   {3, 38, 18, 1, 6, 24, 1},
      {4, 49, 15, 1, 8, 20, 31}, {5, 60, 12, 1, 10, 16, 40}, {6, 71, 9, 1, 12, 12, 51},
      {7, 82, 6, 24, 14, 8, 64}, {8, 93, 3, 27, 16, 4, 79},  {9, 104, 0, 30, 18, 0, 96},
  };
  for (const Row& r : rows) {
    PlayerDirection* pd = Computer(r.level);
    ASSERT_TRUE(pd->AI);
    pd->AiDecision();
    EXPECT_EQ(pd->Level, r.level);
    EXPECT_EQ((std::array{pd->R_Cherche, pd->R_Random, pd->R_Shield, pd->R_Jump, pd->R_Rienfaire, pd->R_Ability}),
              (std::array{r.cherche, r.random, r.shield, r.jump, r.rienfaire, r.ability}))
        << "level " << r.level;
    engine.Destroy(&pd->gameObject());
  }
}

// Over many decisions: the share of seek decisions that freeze for a step, and whether the
// computer ever stands or idles.
struct Odds {
  double freezeOnSeek = 0;
  int standsOrIdles = 0;
};
Odds Decide(PlayerDirection* pd, int decisions) {
  int seeks = 0, freezes = 0;
  Odds odds;
  for (int i = 0; i < decisions; ++i) {
    pd->aiActionSteps = 0;  // as if the last shield or jump attempt had run its course
    pd->AiDecision();
    bool seek = pd->Devx == 0 && pd->Devy == 0 && pd->PauseCherche == 1;
    seeks += seek;
    freezes += seek && pd->ability == 0;
    odds.standsOrIdles += pd->PauseCherche == 0;
  }
  odds.freezeOnSeek = seeks ? double(freezes) / seeks : 0;
  return odds;
}

TEST_F(FighterAiTest, FreezeOddsAndBranchesByLevel) {
  Odds low = Decide(Computer(2), 4000);
  EXPECT_NEAR(low.freezeOnSeek, 0.02, 0.012);
  EXPECT_GT(low.standsOrIdles, 0);
  Odds top = Decide(Computer(9), 4000);
  EXPECT_NEAR(top.freezeOnSeek, 0.97, 0.012);
  EXPECT_EQ(top.standsOrIdles, 0) << "level 9 has no random stand and no do-nothing";
}

void DecideUntil(PlayerDirection* pd, float devy) {
  do {
    pd->aiActionSteps = 0;
    pd->AiDecision();
  } while (pd->Devy != devy);
}

// A shield or power jump needs 45 held steps, longer than a decision lasts: the attempt keeps its
// steering through the next decisions until it fires, or for at most kAiActionLimit steps.
TEST_F(FighterAiTest, ShieldAndJumpAttemptsHoldUntilTheyFire) {
  gm->OnePlayer = true;
  gm->AiLevel = 9;
  SpawnFighters(30);
  PlayerDirection* pd = Steering(true);
  eng::GameObject* shield = engine.FindIncludingInactive("Shield (3)");
  eng::Rigidbody* torso = Body("Corps d");
  Run(60);
  for (float devy : {-30.0f, 30.0f}) {
    SCOPED_TRACE(devy);
    DecideUntil(pd, devy);
    ASSERT_EQ(pd->aiActionSteps, PlayerDirection::kAiActionLimit);
    int step = 0;
    for (; step < PlayerDirection::kAiActionLimit && pd->aiActionSteps > 0; ++step) {
      EXPECT_EQ(pd->Devy, devy) << "step " << step << ": a decision cut the attempt short";
      Run(1);
    }
    EXPECT_LT(step, PlayerDirection::kAiActionLimit) << "the attempt ended by its limit, not by firing";
    if (devy < 0)
      EXPECT_TRUE(shield->activeSelf());
    else
      EXPECT_GT(torso->velocity().y, 3) << "power jump";
    EXPECT_EQ(pd->aiActionSteps, 0);
    EXPECT_EQ(pd->Devy, 0) << "done: the computer chases again until its next decision";
    Run(150);  // land and let the shield go
  }
}

// Off the ground, or resting on it past the ground timer, the charge cannot build: the attempt ends
// at once instead of holding the weapon down or up for nothing.
TEST_F(FighterAiTest, AnAttemptThatCannotChargeEndsAtOnce) {
  gm->OnePlayer = true;
  gm->AiLevel = 9;
  SpawnFighters(30);
  PlayerDirection* pd = Steering(true);
  Run(60);
  for (float devy : {-30.0f, 30.0f}) {
    SCOPED_TRACE(devy);
    DecideUntil(pd, devy);
    pd->ColTime = 0;
    Run(1);
    EXPECT_EQ(pd->aiActionSteps, 0);
    EXPECT_EQ(pd->Devy, 0) << "the computer chases again";
  }
}

TEST_F(FighterAiTest, FreezeStopsTheHandForExactlyOneStep) {
  gm->OnePlayer = true;
  gm->AiLevel = 9;
  SpawnFighters();
  PlayerDirection* pd = Steering(true);
  Run(5);
  ASSERT_NE(pd->direction, eng::Vec2{});
  while (pd->ability != 0) pd->AiDecision();  // a seek that freezes, 97 in 100 at level 9
  ASSERT_EQ(pd->PauseCherche, 1);
  Run(1);
  EXPECT_EQ(pd->direction, eng::Vec2{});
  EXPECT_EQ(pd->ability, 1);
  Run(1);
  EXPECT_NEAR(pd->direction.Length(), 1, 1e-4);
  EXPECT_LT(pd->direction.x, 0) << "player 2 seeks player 1 on its left";
}

// Higher levels steer a quicker hand and a heavier body (the fighter template's tables); the human
// player keeps the template's own hand and weight.
TEST_F(FighterAiTest, HandSpeedAndWeightFollowTheComputersLevel) {
  for (int level : {1, 5, 9}) {
    SCOPED_TRACE(level);
    gm->OnePlayer = true;
    gm->AiLevel = level;
    SpawnFighters();
    Run(1);
    PlayerDirection* computer = Steering(true);
    PlayerDirection* human = Steering(false);
    ASSERT_TRUE(computer->AI);
    ASSERT_FALSE(human->AI);
    EXPECT_FLOAT_EQ(computer->speed, computer->speedByLevel.at(level - 1));
    EXPECT_FLOAT_EQ(human->speed, 12);
    float factor = computer->massByLevel.at(level - 1);
    EXPECT_FLOAT_EQ(Body("Corps d")->mass(), factor * Body("Corps")->mass()) << "the human's torso keeps its mass";
    EXPECT_FLOAT_EQ(Body("main 2d")->mass(), factor * Body("main 2")->mass());
    engine.Destroy(p1);
    engine.Destroy(p2);
    Run(1);
  }
}

}  // namespace
