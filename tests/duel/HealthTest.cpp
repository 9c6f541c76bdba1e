/*
 * Checks how health bars lose and regain health, how a death ends the round, and how hits on the
 * one-hit enemy and on a head in story mode are counted. The bar tests write Hp or call the damage
 * methods on PlayerDirection, then run steps so that the effects reach the bar. The other two
 * fixtures throw a real body at a target, so physics contact, tags and layers decide the outcome.
 */
#include "FighterTest.h"
#include "duel/fighter/Ai_HP.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/physics/CircleCollider.h"
#include "weapons/CollisionWeapon.h"

namespace {

class HealthTest : public FighterScene {};

TEST_F(HealthTest, TwoDeathsInOneStepEndTheRoundOnce) {
  manager->gameMode = GameMode::QuickPlay;
  SpawnFighters();
  Run(2);
  // Both bars reach zero before the same step. The second starts below zero to show that Hp is
  // brought back to 0.
  bar1->Hp = 0;
  bar2->Hp = -0.2f;
  Run(1);
  EXPECT_TRUE(bar1->STOP && bar2->STOP);
  EXPECT_EQ(bar2->Hp, 0);
  EXPECT_EQ(gm->GaucheVictory, 1) << "each bar reports";
  EXPECT_EQ(gm->DroiteVictory, 1);
  EXPECT_EQ(manager->gameState, GameState::EndGame);
  // The sum is compared because either side may report first; only one of the two scores may go
  // up.
  EXPECT_EQ(manager->playerBo + manager->enemyBo, 1) << "the session counts the first report only";
  Run(5);
  EXPECT_EQ(gm->GaucheVictory + gm->DroiteVictory, 2) << "a death is handled once";
}

TEST_F(HealthTest, DamageAndHealingOverTime) {
  SpawnFighters();
  PlayerDirection* pd = Steering(false);
  Run(2);
  ASSERT_EQ(pd->m_HP.get(), bar1);

  // Burning at 0.05 health: dead at the first of the three hits, and the bar shows 0 after the others.
  bar1->Hp = 0.05f;
  pd->ShowFxFireBulletLeblanc(0.1f);
  pd->ShowFxFireBulletLeblanc(0.1f);  // ignored while burning
  Run(1);
  EXPECT_EQ(bar1->Hp, 0);
  EXPECT_TRUE(bar1->STOP);
  // 150 steps are 3 seconds, long enough for the remaining burn hits to land on the dead fighter
  // and for the burning flag to clear.
  Run(150);
  EXPECT_EQ(bar1->Hp, 0);
  EXPECT_EQ(bar1->transform().localScale().x, 0);
  EXPECT_FALSE(pd->burningLeblanc) << "the burning ends after 3 s";

  // Healing over time adds half the amount three times, past full; Healing stops at full; the dead heal not.
  bar2->Hp = 1;
  PlayerDirection* pd2 = Steering(true);
  // Half of 0.2 is added three times, so a full bar goes from 1 to 1.3.
  pd2->PlusHealQuyKiem(0.2f);
  Run(110);
  EXPECT_NEAR(bar2->Hp, 1.3f, 1e-5);
  bar2->Hp = 0.9f;
  bar2->Healing(0.5f);
  EXPECT_EQ(bar2->Hp, 1);
  bar1->Healing(0.5f);
  pd->PlusHealQuyKiem(0.5f);
  Run(110);
  EXPECT_EQ(bar1->Hp, 0);
}

TEST_F(HealthTest, HitsWithoutTimeSpread) {
  SpawnFighters();
  PlayerDirection* pd = Steering(true);
  Run(2);
  bar2->Hp = 1;
  // Each call takes 0.1 at once and again about one and two seconds later. With two calls running
  // side by side, the bar loses 0.2 each time: 0.8, 0.6, 0.4.
  pd->HitDameQuyKiem(0.1f);
  pd->HitDameQuyKiem(0.1f);  // overlaps freely
  Run(1);
  EXPECT_NEAR(bar2->Hp, 0.8f, 1e-5);
  Run(50);
  EXPECT_NEAR(bar2->Hp, 0.6f, 1e-5);
  Run(50);
  EXPECT_NEAR(bar2->Hp, 0.4f, 1e-5);
}

TEST_F(HealthTest, BarDrawsShrinkingLeftAndBleedsOnceBelowHalf) {
  SpawnFighters();
  eng::GameObject* blood = engine.CreateObject("blood");
  blood->SetActive(false);
  bar2->bloodDripping = blood;
  bar2->Hp = 0.6f;
  Run(1);
  // The bar's centre moves left by half the lost health so that its left end stays put. At 0.6 the
  // centre is at -0.2, and the bar spans -0.5 to 0.1.
  EXPECT_EQ(bar2->transform().localPosition(), eng::Vec2(0.6f * 0.5f - 0.5f, 0));
  EXPECT_FALSE(blood->activeSelf());
  bar2->Hp = 0.4f;
  Run(1);
  EXPECT_TRUE(blood->activeSelf());
  // The test hides the blood by hand, so a second showing would be noticed when health drops
  // further.
  blood->SetActive(false);
  bar2->Hp = 0.3f;
  Run(1);
  EXPECT_FALSE(blood->activeSelf()) << "shown once per bar";
}

// The one-hit enemy, with a ball thrown at it: a weapon part or a part of player 1's body.
class OneHitEnemyTest : public FighterScene {
 protected:
  void SetUp() override {
    FighterScene::SetUp();
    // Without gravity the enemy hangs in place and the thrown ball flies straight at it.
    world->SetGravity({0, 0});
    player = Bar("Barre 1", false);
    eng::Engine::BuildBatch batch(engine);
    eng::GameObject* o = engine.CreateObject("enemy");
    o->SetLayer(11);
    o->AddComponent<eng::Rigidbody>();
    o->AddComponent<eng::CircleCollider>()->SetRadius(0.5f);
    steering = o->AddComponent<PlayerDirection>();
    steering->IsHuman = false;
    steering->AiMaster = true;
    steering->speed = 7;
    enemy = o->AddComponent<Ai_HP>();
    enemy->JoueurVIe = player;
    enemy->MouvementAi = steering;
    enemy->yeuxNormal = engine.CreateObject("eyes", o);
    enemy->yeuxMort = engine.CreateObject("dead eyes", o);
  }
  // The ball starts 3 units to the right and covers 0.6 units per step, so with radii of 0.5 and
  // 0.3 it touches after about four of the ten steps. It is then destroyed so that it cannot hit
  // again.
  void Throw(const char* tag, int layer) {
    eng::GameObject* ball = engine.CreateObject("ball");
    ball->SetTag(tag);
    ball->SetLayer(layer);
    ball->transform().SetPosition(enemy->transform().Position() + eng::Vec2{3, 0});
    ball->AddComponent<eng::Rigidbody>()->SetVelocity({-30, 0});
    ball->AddComponent<eng::CircleCollider>()->SetRadius(0.3f);
    Run(10);
    engine.Destroy(ball);
  }
  barre* player = nullptr;
  PlayerDirection* steering = nullptr;
  Ai_HP* enemy = nullptr;
};

TEST_F(OneHitEnemyTest, WeaponKillsAndScoresThenItVanishesAndComesBackFaster) {
  Run(1);
  EXPECT_FLOAT_EQ(steering->speed, 7.5f) << "each spawn is faster, up to 7.5";
  Throw("arme", 9);
  EXPECT_TRUE(enemy->HasTouch);
  EXPECT_FALSE(steering->enabled());
  EXPECT_TRUE(enemy->yeuxMort->activeSelf());
  EXPECT_FALSE(enemy->yeuxNormal->activeSelf());
  EXPECT_EQ(player->TimeRecord, 1);
  EXPECT_EQ(player->Hp, 1);
  engine.RunSeconds(2);
  EXPECT_FALSE(enemy->gameObject().activeSelf()) << "gone about 1.6 s after death";
  // Activating the object again counts as a new spawn: it clears the death state and turns the
  // steering back on, while the speed stays at its limit.
  enemy->gameObject().SetActive(true);
  EXPECT_FALSE(enemy->HasTouch);
  EXPECT_TRUE(steering->enabled());
  EXPECT_FLOAT_EQ(steering->speed, 7.5f);
}

TEST_F(OneHitEnemyTest, TouchingThePlayerCostsHealthAndScoresNothing) {
  Run(1);
  // Layer 8 and the tag "membre" are those of player 1's limbs, so this contact counts as touching
  // the player and costs 0.15 health.
  Throw("membre", 8);
  EXPECT_TRUE(enemy->HasTouch);
  EXPECT_NEAR(player->Hp, 0.85f, 1e-5);
  EXPECT_EQ(player->TimeRecord, 0);
  Throw("arme", 9);
  EXPECT_EQ(player->TimeRecord, 0) << "a dead enemy scores no more";
}

// A blade thrown at a head: what reaches the bar after the story scaling.
class StoryDamageTest : public FighterScene {
 protected:
  // Returns the health lost by the chosen side's bar. The blade gets the layer and colour flags of
  // the opposing side, starts 2 units above the head without gravity, and is sent down at 0.4
  // units per step, so ten steps are enough to reach it.
  float HeadHit(bool onOpponent) {
    SpawnFighters(12);
    Run(2);
    barre* bar = onOpponent ? bar2 : bar1;
    eng::GameObject* head = engine.Find(onOpponent ? "Tete (3)" : "Tete");
    eng::GameObject* blade = engine.CreateObject("blade");
    blade->SetLayer(onOpponent ? 9 : 12);
    blade->SetTag("arme");
    blade->transform().SetPosition(head->transform().Position() + eng::Vec2{0, 2});
    blade->AddComponent<eng::Rigidbody>()->SetGravityScale(0);
    blade->AddComponent<eng::CircleCollider>()->SetRadius(0.3f);
    auto* hit = blade->AddComponent<CollisionWeapon>();
    hit->BlueObject = onOpponent;
    hit->RedObject = !onOpponent;
    hit->DAMAGE = 0.3f;
    hit->AutreJoueur = bar;
    Run(1);
    blade->GetComponent<eng::Rigidbody>()->SetVelocity({0, -20});
    float before = bar->Hp;
    Run(10);
    return before - bar->Hp;
  }
};

TEST_F(StoryDamageTest, StoryOpponentTakesLessDamageOnLevelsWonWithStars) {
  manager->gameMode = GameMode::Story;
  manager->factorHealthStory = 1 + 0.15f * 3;
  // The opponent's hit is scaled by 0.67 and divided by the story factor of 1.45 and by 1.2, so
  // 0.3 comes down to about 0.116.
  EXPECT_NEAR(HeadHit(true), 0.3f * 0.67f / 1.45f / 1.2f, 1e-4);
}

TEST_F(StoryDamageTest, StoryPlayerTakesFullDamage) {
  manager->gameMode = GameMode::Story;
  manager->factorHealthStory = 1.45f;
  // The story factor is set here too but must not matter: only the division by 1.2 remains, which
  // gives 0.25.
  EXPECT_NEAR(HeadHit(false), 0.3f / 1.2f, 1e-4);
}

}  // namespace
