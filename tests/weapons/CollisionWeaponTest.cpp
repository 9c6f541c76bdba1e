// Contact damage and knock-back of CollisionWeapon, driven with hand-made contacts so that every
// number and every step of the lock-outs is exact.
#include "WeaponFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleSystem.h"
#include "weapons/CollisionWeapon.h"

namespace {

// Gives a blue blade and red parts to hit with it, then calls OnContactEnter directly instead of
// waiting for the physics to find a contact. Knock-back is read one step later from the velocity
// of the struck body, damage from Hp right after the call.
class CollisionWeaponTest : public WeaponFixture {
 protected:
  void SetUp() override {
    blue = AddFighter(false, {0, 0});
    red = AddFighter(true, {4, 0});
    eng::Engine::BuildBatch batch(engine);
    eng::GameObject* blade = engine.CreateObject("Blade");
    blade->SetTag("arme");
    blade->SetLayer(9);
    bladeBody = blade->AddComponent<eng::Rigidbody>();
    blade->AddComponent<eng::BoxCollider>();
    hit = blade->AddComponent<CollisionWeapon>();
    hit->BlueObject = true;
    hit->DAMAGE = 0.12f;
    // With the four multipliers at 1, the strengths worked out in the tests need no further factor
    // for the part that is hit.
    hit->chocpowerWeapon = hit->chocpowerTete = hit->chocpowerMember = hit->chocpowerSmallMember = 1;
  }

  // A part of the red fighter with its own body, at (2, 0).
  eng::GameObject* Part(const std::string& tag, int layer = 11) {
    eng::Engine::BuildBatch batch(engine);
    eng::GameObject* o = engine.CreateObject("Part " + tag);
    o->SetTag(tag);
    o->SetLayer(layer);
    o->transform().SetPosition({2, 0});
    o->AddComponent<eng::Rigidbody>();
    o->AddComponent<eng::BoxCollider>();
    return o;
  }

  eng::Collision Touch(eng::GameObject* other, std::initializer_list<eng::Vec2> points = {{1, 0}}) {
    eng::Collision c;
    c.other = other;
    c.otherCollider = other->GetComponent<eng::BoxCollider>();
    for (eng::Vec2 p : points) c.points[c.pointCount++].point = p;
    return c;
  }

  // In the strengths worked out below, speed counts ten times: 5 gives k = 50 and 3 gives k = 30.
  void SwingAt(float speed) { bladeBody->SetVelocity({speed, 0}); }

  Fighter blue, red;
  eng::Rigidbody* bladeBody = nullptr;
  CollisionWeapon* hit = nullptr;
};

// Head hits divide by 1.2, limbs by 2 and weak points by 1.5; ground and weapons cost nothing.
// With DAMAGE at 0.12 a quick-play head hit takes 0.1, leaving Hp at 0.9. Survival scales this by
// 0.4, and Story by 0.67 over factorHealthStory when the bar is player 2's; the last row shows the
// other bar escaping that factor.
TEST_F(CollisionWeaponTest, DamageDependsOnWhatIsHitAndTheMode) {
  struct Case {
    const char* tag;
    GameMode mode;
    bool opponentsBar;  // the hurt bar is player 2's (playerOne set)
    float factorHealthStory;
    float expected;  // in units of DAMAGE
  } cases[] = {
      {"tete", GameMode::QuickPlay, true, 1, 1 / 1.2f},
      {"membre", GameMode::QuickPlay, true, 1, 1 / 2.0f},
      {"pointfaible", GameMode::QuickPlay, true, 1, 1 / 1.5f},
      {"sol", GameMode::QuickPlay, true, 1, 0},
      {"arme", GameMode::QuickPlay, true, 1, 0},
      {"tete", GameMode::Survival, true, 1, 0.4f / 1.2f},
      {"tete", GameMode::Story, true, 1.45f, 0.67f / 1.45f / 1.2f},
      {"membre", GameMode::Story, false, 1.45f, 1 / 2.0f},
  };
  for (const Case& c : cases) {
    Session(c.mode)->factorHealthStory = c.factorHealthStory;
    barre* bar = c.opponentsBar ? red.bar : blue.bar;
    hit->AutreJoueur = bar;
    bar->Hp = 1;
    // No step runs between the rows, so lock-outs set by an earlier hit must be cleared by hand or
    // the next row could do no damage.
    hit->TimeCollision = -1;
    hit->TimeReCollision = -1;
    hit->OnContactEnter(Touch(Part(c.tag)));
    EXPECT_NEAR(1 - bar->Hp, hit->DAMAGE * c.expected, 1e-6) << c.tag << " in mode " << int(c.mode);
  }
}

// Layer 8 stands for the blue side and 11 for the red one. With AttackOnlyEnnemy set, a blue
// weapon hurts 11 and a red one 8; both flags together hurt either side, and neither flag hurts
// nobody. With it clear, the side flags are not needed.
TEST_F(CollisionWeaponTest, TheSideFilterPicksWhomItHurts) {
  struct Case {
    bool onlyEnemy, blueSide, redSide;
    int otherLayer;
    bool hurts;
  } cases[] = {
      {true, true, false, 11, true},   {true, true, false, 8, false},  {true, false, true, 8, true},
      {true, false, true, 11, false},  {true, true, true, 8, true},    {true, true, true, 11, true},
      {true, false, false, 11, false}, {true, false, false, 8, false}, {false, false, false, 8, true},
  };
  Session(GameMode::QuickPlay);
  hit->AutreJoueur = red.bar;
  for (const Case& c : cases) {
    hit->AttackOnlyEnnemy = c.onlyEnemy;
    hit->BlueObject = c.blueSide;
    hit->RedObject = c.redSide;
    hit->TimeCollision = hit->TimeReCollision = -1;
    red.bar->Hp = 1;
    hit->OnContactEnter(Touch(Part("tete", c.otherLayer)));
    EXPECT_EQ(red.bar->Hp < 1, c.hurts) << "only enemy " << c.onlyEnemy << ", blue " << c.blueSide << ", red "
                                        << c.redSide << ", layer " << c.otherLayer;
  }
}

TEST_F(CollisionWeaponTest, AfterAHitDamageLocksForFiveStepsAndKnockBackForTen) {
  Session(GameMode::QuickPlay);
  hit->AutreJoueur = red.bar;
  engine.RunFrames(1);
  hit->OnContactEnter(Touch(Part("membre")));
  ASSERT_EQ(hit->TimeCollision, 5);
  ASSERT_EQ(hit->TimeReCollision, 10);
  // Steps after the first hit -> a second hit damages / restarts the lock-outs.
  struct Case {
    int after;
    bool damages, knocksBack;
  } cases[] = {{3, false, false}, {5, false, false}, {6, true, false}, {10, true, false}, {11, true, true}};
  for (const Case& c : cases) {
    // Puts the counters back to their values right after a hit, so a row measures its own delay.
    // The last step is included in the lock: five steps after a hit damage is still refused, and
    // the sixth lets it through.
    hit->TimeCollision = 5;
    hit->TimeReCollision = 10;
    engine.RunFrames(c.after);
    float before = red.bar->Hp;
    int lockBefore = hit->TimeCollision;
    hit->OnContactEnter(Touch(Part("membre")));
    EXPECT_EQ(red.bar->Hp < before, c.damages) << c.after << " steps later";
    EXPECT_EQ(hit->TimeReCollision == 10, c.knocksBack) << c.after << " steps later";
    if (!c.knocksBack) {
      EXPECT_EQ(hit->TimeCollision, lockBefore) << "damage alone restarts no lock-out";
    }
  }
}

TEST_F(CollisionWeaponTest, AClashStunsTheOwnArmByHalfItsStrength) {
  hit->PlayerBout = blue.bout;
  eng::GameObject* enemyBlade = Part("arme", 12);
  auto* enemyBody = enemyBlade->GetComponent<eng::Rigidbody>();
  engine.RunFrames(1);
  SwingAt(5);  // k = 50
  hit->OnContactEnter(Touch(enemyBlade, {{1, 0}}));
  // The stun takes half of k before it is raised: 50 / 2 = 25, where the raised 80 would give 40.
  EXPECT_FLOAT_EQ(blue.steering->stunBras, 25);
  // Pushed away from the blade along the contact, with k raised to min(50 + 30, 80) = 80.
  float massBefore = enemyBody->mass();
  // The push acts as a force, so it shows as velocity only after a step: 80 times the step length
  // over the mass.
  engine.RunFrames(1);
  EXPECT_NEAR(enemyBody->velocity().x, 80 * 1 * eng::Time::kFixedStep / massBefore, 1e-3);
  EXPECT_NEAR(enemyBody->velocity().y, 0, 1e-4);
}

// The second point starts from the first one's result. Starting again from 30 would give 60 twice,
// and the y velocity would fall short of the 70 expected.
TEST_F(CollisionWeaponTest, KnockBackStrengthCarriesOverFromPointToPoint) {
  Session(GameMode::QuickPlay);
  eng::GameObject* head = Part("tete");
  auto* headBody = head->GetComponent<eng::Rigidbody>();
  engine.RunFrames(1);
  SwingAt(3);  // k = 30, then (30 + 150) / 3 = 60 at the first point and (60 + 150) / 3 = 70 at the second
  hit->OnContactEnter(Touch(head, {{1, 0}, {0, 1}}));
  engine.RunFrames(1);
  eng::Vec2 expected = (eng::Vec2{1, 0} * 60 + eng::Vec2{0, 1} * 70) * eng::Time::kFixedStep / headBody->mass();
  EXPECT_NEAR(headBody->velocity().x, expected.x, 1e-3);
  EXPECT_NEAR(headBody->velocity().y, expected.y, 1e-3);
}

TEST_F(CollisionWeaponTest, ALimbHitAlsoShovesTheTorsoUnlessTwoPlayersSurvive) {
  Session(GameMode::QuickPlay);
  eng::GameObject* arm = Part("membre");
  engine.RunFrames(1);
  SwingAt(3);  // k = min((30 + 30) / 3, 40) = 20
  hit->OnContactEnter(Touch(arm));
  engine.RunFrames(1);
  EXPECT_NEAR(red.torso->velocity().x, 1.5f * 20 * eng::Time::kFixedStep / red.torso->mass(), 1e-3);

  gameManager->TwoPlayerSurvival = true;
  red.torso->SetVelocity({});
  // Eleven steps let both lock-outs run out; after a shorter wait the shove could be missing for a
  // reason other than the flag.
  engine.RunFrames(11);
  hit->OnContactEnter(Touch(arm));
  engine.RunFrames(1);
  EXPECT_NEAR(red.torso->velocity().x, 0, 1e-5);
}

TEST_F(CollisionWeaponTest, HitsShowTheSparksAtTheContactAndBleedTheBar) {
  eng::Engine::BuildBatch batch(engine);
  eng::GameObject* sparks = engine.CreateObject("Sparks");
  sparks->SetActive(false);
  hit->collision = sparks;
  // Fills each slot, since a hit lights one and the test does not fix which; the inactive start
  // makes the count below meaningful.
  for (auto& splash : red.bar->effectBlood) {
    eng::GameObject* o = engine.CreateObject("Blood", nullptr);
    o->SetActive(false);
    splash = o->AddComponent<eng::ParticleSystem>();
  }
  hit->AutreJoueur = red.bar;
  Session(GameMode::QuickPlay);
  hit->OnContactEnter(Touch(Part("tete"), {{1.5f, 0.5f}}));
  EXPECT_TRUE(sparks->activeSelf());
  EXPECT_EQ(sparks->transform().Position(), eng::Vec2(1.5f, 0.5f));
  int bleeding = 0;
  for (auto& splash : red.bar->effectBlood)
    if (splash->gameObject().activeSelf()) {
      ++bleeding;
      EXPECT_EQ(splash->transform().Position(), eng::Vec2(1.5f, 0.5f));
    }
  EXPECT_EQ(bleeding, 1);
}

}  // namespace
