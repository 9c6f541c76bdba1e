#include "MatchFixture.h"
#include "duel/endgame.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"

namespace {

// The countdown holds both torsos until the step in which it goes from 2 to 1.
TEST_F(MatchScene, CountdownReleasesTheTorsosWhenPlayBegins) {
  GameBegin* round = Round(0);
  ASSERT_NE(round, nullptr);
  int count = round->count;
  eng::Rigidbody* corps = Body("Corps");
  eng::Rigidbody* corpsD = Body("Corps d");
  ASSERT_TRUE(corps && corpsD);
  EXPECT_EQ(manager->gameState, GameState::CountDown);
  EXPECT_EQ(corps->constraints(), eng::RigidbodyConstraints::FreezeAll);
  eng::Vec2 before = corps->position();
  engine.RunFrames(count - 2);
  EXPECT_EQ(manager->gameState, GameState::CountDown);
  EXPECT_EQ(corpsD->constraints(), eng::RigidbodyConstraints::FreezeAll);
  EXPECT_LT(eng::Vec2::Distance(before, corps->position()), 0.05f) << "a frozen torso stays put";
  engine.RunFrames(1);
  EXPECT_EQ(manager->gameState, GameState::Playing);
  EXPECT_EQ(corps->constraints(), eng::RigidbodyConstraints::None);
  EXPECT_EQ(corpsD->constraints(), eng::RigidbodyConstraints::None);
}

}  // namespace
