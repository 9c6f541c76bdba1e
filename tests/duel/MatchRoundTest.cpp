#include <string>

#include "MatchFixture.h"
#include "duel/match/endgame.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "screens/gameplay/UIGamePlayManager.h"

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

class FallOut : public MatchScene {
 protected:
  // A loose body part dropped into a zone of the arena.
  void Drop(const char* zone, int layer, const char* name = "Debris") {
    eng::GameObject* z = engine.Find(zone);
    ASSERT_NE(z, nullptr) << zone;
    eng::GameObject* part = engine.CreateObject(name);
    part->SetLayer(layer);
    part->transform().SetPosition(z->transform().Position());
    part->AddComponent<eng::Rigidbody>();
    part->AddComponent<eng::BoxCollider>()->SetSize({0.5f, 0.5f});
    engine.RunFrames(3);
  }
};

TEST_F(FallOut, WhoseBodyPartDecidesTheWinner) {
  struct Case {
    int layer;
    const char* name;
    int gauche, droite;  // rounds won after the drop
  };
  const Case cases[] = {
      {11, "Debris", 1, 0},               // player 2 fell: a win for player 1
      {8, "Debris", 0, 1},                // player 1 fell
      {11, "Slice Teleportation", 0, 0},  // a teleport slice is not the fighter
      {0, "Debris", 0, 0},                // the arena's own bits fall freely
  };
  for (const Case& c : cases) {
    GameBegin* round = Round(1);
    StartPlay(round);
    Drop("Fall Out Below", c.layer, c.name);
    EXPECT_EQ(gm->GaucheVictory, c.gauche) << c.layer << " " << c.name;
    EXPECT_EQ(gm->DroiteVictory, c.droite) << c.layer << " " << c.name;
    EXPECT_EQ(manager->playerBo, c.gauche) << c.layer << " " << c.name;
    EXPECT_EQ(manager->enemyBo, c.droite) << c.layer << " " << c.name;
    engine.RunSeconds(2.5);  // the session's reload of the next round
    gm->GaucheVictory = gm->DroiteVictory = gm->nombreParty = 0;
    manager->ResetStory();
  }
}

TEST_F(FallOut, EndsTheRoundOnceWhateverFallsNext) {
  StartPlay(Round(1));
  Drop("Fall Out Below", 11);
  EXPECT_EQ(manager->gameState, GameState::EndGame);
  EXPECT_EQ(gm->nombreParty, 1);
  EXPECT_EQ(manager->curBo, 1);
  for (endgame* zone : engine.FindObjectsOfType<endgame>()) {
    for (eng::Collider* c : zone->gameObject().GetComponents<eng::Collider>()) EXPECT_FALSE(c->enabled());
  }
  EXPECT_EQ(Body("Tete")->constraints(), eng::RigidbodyConstraints::FreezeAll);
  EXPECT_EQ(Body("Tete (3)")->constraints(), eng::RigidbodyConstraints::FreezeAll);
  // Player 1 falls through two other zones afterwards: nothing more is counted.
  Drop("Fall Out Left", 8);
  Drop("Fall Out Right", 8);
  EXPECT_EQ(gm->nombreParty, 1);
  EXPECT_EQ(gm->DroiteVictory, 0);
  EXPECT_EQ(manager->curBo, 1);
  EXPECT_EQ(manager->enemyBo, 0);
}

TEST_F(FallOut, NothingEndsDuringTheCountdown) {
  Round(1);
  eng::Vec2 start = Body("Corps d")->position();
  engine.RunFrames(100);
  EXPECT_EQ(manager->gameState, GameState::CountDown);
  EXPECT_LT(eng::Vec2::Distance(start, Body("Corps d")->position()), 0.05f);
  EXPECT_EQ(manager->curBo, 0);
}

// The next round is a fresh "GamePlay" with the score on its labels; the duel controller stays.
TEST_F(MatchScene, NextRoundReloadsTheSceneAndKeepsTheController) {
  StartPlay(Round(0));
  GameManager* before = GameManager::instance.get();
  eng::Ref<eng::GameObject> perso = engine.Find("Perso");
  manager->EndStoryMode(true);
  engine.RunSeconds(2.2);
  EXPECT_EQ(GameManager::instance.get(), before);
  EXPECT_FALSE(perso) << "the old round's fighters are gone";
  EXPECT_NE(engine.Find("Perso"), nullptr) << "a new round's fighters";
  EXPECT_EQ(manager->gameState, GameState::CountDown);
  EXPECT_EQ(manager->playerBo, 1);
}

// A reload takes its memory from the round it tears down: the new round must start as the first
// one did, whatever the fight before it left behind (moved and sleeping bodies, raised shields,
// out-of-date poses). The one world's contact order differs after a fight, so fighter 2's settling
// legs land up to about 1e-4 units and 0.04 degrees apart in the first steps; nothing more may.
TEST_F(MatchScene, AReloadedRoundStartsAsTheFirstRoundDid) {
  manager->gameMode = GameMode::TwoPlayer;  // both weapons as chosen, none drawn
  gm->OnePlayer = false;
  gm->weaponB = 1;
  gm->weaponR = 14;
  struct Body {
    std::string name;
    eng::Vec2 position, velocity;
    float rotation;
  };
  auto bodies = [&] {
    std::vector<Body> out;
    for (auto& o : engine.objects())
      if (auto* rb = o->activeInHierarchy() ? o->GetComponent<eng::Rigidbody>() : nullptr)
        out.push_back({o->name(), rb->position(), rb->velocity(), rb->rotation()});
    return out;
  };
  Round(22);
  engine.RunFrames(2);
  std::vector<Body> first = bodies();
  engine.RunFrames(600);  // well into the fight
  engine.LoadScene("GamePlay");
  engine.RunFrames(2);
  std::vector<Body> again = bodies();
  ASSERT_EQ(first.size(), again.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].name, again[i].name);
    EXPECT_LT(eng::Vec2::Distance(first[i].position, again[i].position), 1e-3f) << first[i].name;
    EXPECT_LT(eng::Vec2::Distance(first[i].velocity, again[i].velocity), 1e-2f) << first[i].name;
    EXPECT_NEAR(first[i].rotation, again[i].rotation, 0.1f) << first[i].name;
  }
}

// Each round's start counts in the record and is saved at once, so a killed game keeps it.
TEST_F(MatchScene, EveryRoundStartIsCountedAndSaved) {
  auto stored = [] { return eng::KeyValueStore::Main().GetString("paragon"); };
  StartPlay(Round(0));
  EXPECT_NE(stored().find(R"("isFirstTut":true,)"), std::string::npos);
  EXPECT_NE(stored().find(R"("countPlayNoAds":1,)"), std::string::npos) << stored();
  manager->EndStoryMode(true);
  engine.RunSeconds(2.2);
  EXPECT_NE(stored().find(R"("countPlayNoAds":2,)"), std::string::npos) << stored();
}

TEST_F(MatchScene, ASecondControllerDestroysItself) {
  eng::Ref<eng::GameObject> extra = engine.CreateObject("GameManager");
  extra->AddComponent<GameManager>();
  engine.RunFrames(1);
  EXPECT_FALSE(extra);
  EXPECT_EQ(GameManager::instance.get(), gm);
  EXPECT_EQ(engine.FindObjectsOfType<GameManager>().size(), 1u);
}

// The switch to "GamePlay" happens 38 steps after the click; a second click meanwhile is ignored.
TEST_F(MatchScene, ModeSwitchLoadsTheMatchThirtyEightStepsLater) {
  gm->GaucheVictory = 3;
  gm->OnSinglePlayClick();
  EXPECT_EQ(gm->TransitionTimerFight, 40);
  gm->OnMultiplayClick();
  EXPECT_TRUE(gm->OnePlayer) << "ignored while the switch is pending";
  engine.RunFrames(38);
  EXPECT_NE(engine.activeSceneName(), "GamePlay");
  engine.RunFrames(1);
  EXPECT_EQ(engine.activeSceneName(), "GamePlay");
  EXPECT_EQ(gm->GaucheVictory, 0);
}

}  // namespace

namespace {

// Two players against the survival enemies: player 2 joins player 1's side.
TEST_F(MatchScene, TwoPlayerSurvivalPutsPlayer2OnPlayer1sSide) {
  manager->gameMode = GameMode::Survival;
  gm->Survival = true;
  gm->TwoPlayerSurvival = true;
  gm->OnePlayer = false;
  Round(0);
  eng::GameObject* perso2 = engine.Find("Perso 2");
  ASSERT_NE(perso2, nullptr);
  std::vector<eng::GameObject*> parts{perso2};
  for (size_t i = 0; i < parts.size(); ++i)
    for (eng::GameObject* c : parts[i]->children()) parts.push_back(c);
  int moved = 0;
  for (eng::GameObject* o : parts) {
    EXPECT_NE(o->layer(), 11) << o->name();
    EXPECT_NE(o->layer(), 12) << o->name();
    moved += o->layer() == 8;
  }
  EXPECT_GT(moved, 10);
}

TEST_F(MatchScene, OnePlayerSurvivalLeavesPlayer2Out) {
  manager->gameMode = GameMode::Survival;
  gm->Survival = true;
  Round(0);
  EXPECT_FALSE(engine.FindIncludingInactive("Perso 2")->activeSelf());
}

}  // namespace

namespace {

// A decided match: the camera flies onto the winner, the end panel says who won and pays the
// match's coins, and its rematch starts the next match with the score reset.
TEST_F(MatchScene, DecidedMatchOffersAnotherOne) {
  int coins = Manager::database->Coin();
  auto score = [&](const char* plate) { return engine.Find(plate)->GetComponentInChildren<eng::Label>(true)->text; };
  for (int round = 0; round < 2; ++round) {
    StartPlay(engine.activeSceneName() == "GamePlay" ? engine.FindObjectOfType<GameBegin>() : Round(0));
    manager->EndStoryMode(true);
    eng::GameObject* banner = engine.Find("textWinEndGame");
    EXPECT_TRUE(banner && banner->activeInHierarchy()) << "the round's result is shown";
    // The plates count the round at once, the deciding one included (2-0, not 1-0).
    EXPECT_EQ(score("ScoreGauche Plate"), std::to_string(round + 1));
    EXPECT_EQ(score("ScoreDroite Plate"), "0");
    if (round == 0) engine.RunSeconds(2.2);
  }
  EXPECT_EQ(manager->playerBo, 2);
  engine.RunSeconds(3.7);
  EXPECT_EQ(score("ScoreGauche Plate"), "2");
  auto* screen = engine.FindObjectOfType<UIGamePlayManager>();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->endPanelShown());
  EXPECT_EQ(engine.Find("textScore")->GetComponent<eng::Label>()->text, "2 - 0");
  EXPECT_EQ(manager->gameState, GameState::EndGame);
  EXPECT_EQ(Manager::database->Coin(), coins + screen->coinRewardStory);
  EXPECT_GE(screen->coinRewardStory, 2 * 200 + 200) << "two won rounds and the 2-0 bonus";

  engine.RunSeconds(3.1);
  eng::GameObject* replay = engine.Find("buttonReplayStoryQuickplaywinSurvival");
  ASSERT_TRUE(replay && replay->activeInHierarchy()) << "the rematch button comes after three seconds";
  replay->GetComponent<eng::Button>()->OnPointerClick({});
  // The matchmaking screen's search (a drawn 4 to 6 s), then the switch to the match.
  for (int step = 0; step < 500 && manager->gameState == GameState::EndGame; ++step) engine.RunFrames(1);
  EXPECT_EQ(manager->playerBo, 0);
  EXPECT_EQ(manager->gameState, GameState::CountDown);
  EXPECT_FALSE(engine.FindObjectOfType<UIGamePlayManager>()->endPanelShown());
}

}  // namespace
