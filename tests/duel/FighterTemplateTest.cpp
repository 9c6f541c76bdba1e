#include <cmath>

#include "FighterTest.h"
#include "platform/physics/HingeJoint.h"

namespace {

class FighterTemplateTest : public FighterScene {};

// Player 2 is written from player 1 by make_perso2.py; an edit of one without the other shows here.
// The tags decide the damage a hit deals: both torso pieces are the weak point (a banana peel spins
// the two of them), the head is the head, everything else a limb.
TEST_F(FighterTemplateTest, PlayerTwoIsPlayerOneMirroredWithItsOwnNamesAndLayers) {
  struct Part {
    const char *one, *two, *tag;
  };
  const Part parts[] = {
      {"Corps", "Corps d", "pointfaible"},  {"Corps 2", "Corps 2 d", "pointfaible"}, {"Tete", "Tete (3)", "tete"},
      {"bras", "bras (3)", "membre"},       {"bras 2", "bras 2 (3)", "membre"},      {"main 2", "main 2d", "membre"},
      {"bras 1", "bras 1 (3)", "membre"},   {"bras 3", "bras 3 (3)", "membre"},      {"main 1", "main 1d", "membre"},
      {"Jambe 1", "Jambe 1 (3)", "membre"}, {"Jambe 2", "Jambe 2 (3)", "membre"},    {"Pied 1", "Pied 1 (3)", "membre"},
      {"Pied 2", "Pied 2 (3)", "membre"},
  };
  SpawnFighters(10);
  EXPECT_EQ(engine.Find("Perso 2"), p2);
  for (const Part& p : parts) {
    SCOPED_TRACE(p.one);
    eng::GameObject* a = p1->FindDescendant(p.one);
    eng::GameObject* b = p2->FindDescendant(p.two);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->tag(), p.tag);
    EXPECT_EQ(b->tag(), p.tag);
    EXPECT_EQ(a->layer(), 8);
    EXPECT_EQ(b->layer(), 11);
    EXPECT_NEAR(a->transform().Position().x + 5, -(b->transform().Position().x - 5), 1e-4);
    EXPECT_FLOAT_EQ(a->GetComponent<eng::Rigidbody>()->mass(), b->GetComponent<eng::Rigidbody>()->mass());
    auto* ha = a->GetComponent<eng::HingeJoint>();
    auto* hb = b->GetComponent<eng::HingeJoint>();
    ASSERT_EQ(!ha, !hb);
    if (ha && ha->useLimits()) {
      EXPECT_FLOAT_EQ(ha->lowerAngle(), -hb->upperAngle());
      EXPECT_FLOAT_EQ(ha->upperAngle(), -hb->lowerAngle());
    }
  }
  EXPECT_FALSE(Steering(false)->PlayerOneOrTwo);
  EXPECT_TRUE(Steering(true)->PlayerOneOrTwo);
  EXPECT_EQ(engine.Find("bout")->parent()->name(), "main 2") << "the weapon mount sits on the hand";
  EXPECT_EQ(engine.Find("bout2")->parent()->name(), "main 2d");
  EXPECT_FALSE(engine.FindIncludingInactive("Shield (3)")->activeSelf());
  EXPECT_EQ(engine.FindIncludingInactive("Shield (3)")->layer(), 12);
}

}  // namespace
