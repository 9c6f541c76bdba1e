/*
 * Plays survival in the real round scene without a window, moving it on by frames and standing in
 * for physics contacts by calling the contact handlers directly. SetUp prepares the mode before
 * Start loads the scene. Fallen enemies empty the wave, an emptied wave brings the end-of-round
 * popup, and closing that popup starts the next round; a fighter at zero health holds this up
 * until a revival. The course generator is tested on its own, with an engine for each seed.
 */
#include <gtest/gtest.h>

#include "app/GameSetup.h"
#include "duel/fighter/barre.h"
#include "duel/match/GameManager.h"
#include "platform/core/Collision.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Atlas.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/KeyValueStore.h"
#include "screens/gameplay/UISurvivalRound.h"
#include "session/GameParameter.h"
#include "session/Manager.h"
#include "survival/AISurvival.h"
#include "survival/ItemSurvival.h"
#include "survival/LoadSkinBossSurvival.h"
#include "survival/MapSurvivalManager.h"
#include "survival/skinad.h"

namespace {

// The real round scene in survival, headless, after the tutorial, from the first wave.
class SurvivalScene : public ::testing::Test {
 protected:
  // The store is emptied before the game is installed, so the manager does not start from an
  // earlier test's record. The two coefficients are process-wide and tests change them, hence the
  // reset to 1.
  void SetUp() override {
    eng::KeyValueStore::Main().DeleteAll();
    skirmora::InstallGame(engine, true);
    manager = Manager::Instance();
    Manager::database->isFirstTut = true;
    gm = engine.CreateObject("GameManager")->AddComponent<GameManager>();
    manager->gameMode = GameMode::Survival;
    manager->ResetSurvival();
    gm->Survival = true;
    GameParameter::coefficientDamePlayerSurvival = 1;
    GameParameter::coefficientArmorPlayerSurvival = 1;
    // A bare object with the tag "arme" is enough to fell an enemy. It must outlive the scene load
    // in Start, which would otherwise destroy it.
    blade = engine.CreateObject("Blade");
    blade->SetTag("arme");
    blade->DontDestroyOnLoad();
  }
  // Tests that need other flags, such as two-player survival, set them before this call. The two
  // frames let the scene come up before the survival manager is looked up.
  MapSurvivalManager* Start() {
    engine.LoadScene("GamePlay");
    engine.RunFrames(2);
    return MapSurvivalManager::Instance();
  }
  // `what` touches a part of `enemy`, as the physics would report it.
  static void Touch(eng::GameObject& enemy, eng::GameObject& what) {
    eng::Collision hit;
    hit.other = &what;
    enemy.GetComponentInChildren<skinad>()->OnContactEnter(hit);
  }
  static void Take(eng::GameObject& item, eng::GameObject& what) {
    eng::Collision hit;
    hit.other = &what;
    item.GetComponent<ItemSurvival>()->OnTriggerEnter(hit);
  }
  int ActiveLayouts(MapSurvivalManager& s) const {
    int n = 0;
    for (auto& l : s.listMapSurvival) n += l->activeSelf();
    return n;
  }

  eng::Engine engine;
  Manager* manager = nullptr;
  GameManager* gm = nullptr;
  eng::GameObject* blade = nullptr;
};

TEST_F(SurvivalScene, ARoundIsWonWhenItsLastEnemyFallsAndTheNextLayoutAndWaveFollow) {
  MapSurvivalManager* survival = Start();
  ASSERT_NE(survival, nullptr);
  EXPECT_EQ(survival->currentRound, 1);
  EXPECT_EQ(ActiveLayouts(*survival), 1);
  ASSERT_EQ(survival->listAiCurrentRound.size(), 3u) << "row 1,3: three level-1 enemies";
  // Plain pointers are copied out because the wave list empties as enemies leave, and the same
  // objects are needed again in round 2.
  std::vector<eng::GameObject*> first;
  for (auto& e : survival->listAiCurrentRound) first.push_back(e.get());
  for (eng::GameObject* e : first) {
    EXPECT_EQ(e->GetComponent<AISurvival>()->HP_Enemy_Survival, 1);
    Touch(*e, *blade);
    EXPECT_FALSE(e->GetComponent<AISurvival>()->up);
  }
  EXPECT_FLOAT_EQ(survival->hpPlayer->TimeRecord, 3) << "one point per enemy, no bonus at level 1";
  // 24 steps are one short of the 25 after which a felled enemy leaves, so the next single frame
  // pins the exact step.
  engine.RunFrames(24);
  EXPECT_EQ(survival->listAiCurrentRound.size(), 3u) << "felled enemies leave the wave 25 steps after falling";
  engine.RunFrames(1);
  EXPECT_TRUE(survival->listAiCurrentRound.empty());
  for (eng::GameObject* e : first) EXPECT_FALSE(e->activeSelf());
  auto* screen = engine.FindObjectOfType<UISurvivalRound>();
  ASSERT_NE(screen, nullptr);
  engine.RunFrames(120);
  EXPECT_TRUE(screen->popupShown()) << "the win notice, then the end-of-round popup";
  EXPECT_EQ(survival->currentRound, 1) << "the next round waits for the player";
  screen->CallAnimHideEndRoundSurvival(true);
  EXPECT_FALSE(screen->popupShown());
  EXPECT_EQ(survival->currentRound, 2);
  EXPECT_EQ(ActiveLayouts(*survival), 1);
  // The five are the three from round 1 switched on again plus two new ones, which is why the pool
  // holds 5 and not 8.
  ASSERT_EQ(survival->listAiCurrentRound.size(), 5u) << "row 1,5";
  // Level 1's pool is reused before any new enemy is made.
  EXPECT_EQ(survival->listAISurvival[0].listAI.size(), 5u);
  for (eng::GameObject* e : first) {
    EXPECT_TRUE(e->activeSelf());
    EXPECT_TRUE(e->GetComponent<AISurvival>()->up);
  }
}

TEST_F(SurvivalScene, EveryThirdRoundOffersThreeOfTheFiveFreeItems) {
  MapSurvivalManager* survival = Start();
  ASSERT_NE(survival, nullptr);
  auto* screen = engine.FindObjectOfType<UISurvivalRound>();
  using F = UISurvivalRound;
  // Rounds 3 and 6 offer items, 2 and 4 do not. Setting currentRound by hand skips the waves in
  // between, and the popup is closed in either case before the next row.
  for (int round : {2, 3, 4, 6}) {
    survival->currentRound = round;
    screen->WinRoundSurvival();
    engine.RunFrames(150);
    ASSERT_TRUE(screen->popupShown()) << round;
    int shown = 0;
    for (F::FreeItem item : {F::Character, F::Weapon, F::Heal, F::Damage, F::Armor}) shown += screen->ChoiceShown(item);
    EXPECT_EQ(shown, round % 3 == 0 ? 3 : 0) << "round " << round;
    if (round % 3 != 0) {
      screen->CallAnimHideEndRoundSurvival(true);
      continue;
    }
    // Whichever three are shown, each free pick closes the popup without a video and starts the next round.
    float dame = GameParameter::coefficientDamePlayerSurvival, armor = GameParameter::coefficientArmorPlayerSurvival;
    survival->hpPlayer->Hp = 0.4f;
    // Three of five are shown and just two of them, Character and Weapon, are not tried here, so
    // at least one of Damage, Armor and Heal is there. If neither of the first two is, Heal must
    // be, and it fills the bar from 0.4 to 1.
    if (screen->ChoiceShown(F::Damage)) {
      screen->ButtonAddDameFreeSurvival();
      EXPECT_FLOAT_EQ(GameParameter::coefficientDamePlayerSurvival, dame + 0.25f);
    } else if (screen->ChoiceShown(F::Armor)) {
      screen->ButtonAddArmorFreeSurvival();
      EXPECT_FLOAT_EQ(GameParameter::coefficientArmorPlayerSurvival, armor + 0.25f);
    } else {
      screen->ButtonHealingFreeSurvival();
      EXPECT_FLOAT_EQ(survival->hpPlayer->Hp, 1);
    }
    EXPECT_FALSE(screen->popupShown());
    EXPECT_EQ(survival->currentRound, round + 1);
  }
}

TEST_F(SurvivalScene, BitesCostHealthUnlessShieldedAndHealingStopsAtFull) {
  MapSurvivalManager* survival = Start();
  ASSERT_NE(survival, nullptr);
  barre& hp = *survival->hpPlayer;
  eng::GameObject* enemy = survival->listAiCurrentRound.front().get();
  eng::GameObject* arm = engine.FindIncludingInactive("Perso")->FindDescendant("bras");
  eng::GameObject* arm2 = engine.FindIncludingInactive("Perso 2")->FindDescendant("bras (3)");
  ASSERT_TRUE(arm && arm2);
  arm2->SetLayer(arm->layer());  // player 2 on player 1's side, as in two-player survival

  // A bite costs 0.01 in one-player survival: 1 becomes 0.99. Armor divides the cost, so at 1.25
  // it is 0.01 / 1.25 = 0.008 and 0.99 becomes 0.982.
  Touch(*enemy, *arm);
  EXPECT_FLOAT_EQ(hp.Hp, 0.99f);
  GameParameter::coefficientArmorPlayerSurvival = 1.25f;
  Touch(*enemy, *arm);
  EXPECT_NEAR(hp.Hp, 0.982f, 1e-5);

  // Player 2's arm now shares the layer with player 1's, so the layer alone cannot decide who may
  // take an item.
  Take(*survival->itemShield, *arm2);
  EXPECT_TRUE(survival->itemShield->activeSelf()) << "player 2's body takes nothing";
  Take(*survival->itemShield, *arm);
  EXPECT_FALSE(survival->itemShield->activeSelf());
  Touch(*enemy, *arm);
  EXPECT_NEAR(hp.Hp, 0.982f, 1e-5) << "no bite through the shield";
  EXPECT_EQ(survival->shieldSteps, 500) << "10 s";
  // Shortening the counter to its last step ends the shield in one frame instead of 500.
  survival->shieldSteps = 1;
  engine.RunFrames(1);
  Touch(*enemy, *arm);
  EXPECT_NEAR(hp.Hp, 0.974f, 1e-5) << "bites again once the shield is over";

  hp.Hp = 0.5f;
  Take(*survival->itemHeal, *arm);
  EXPECT_FLOAT_EQ(hp.Hp, 0.65f);
  EXPECT_FALSE(survival->itemHeal->activeSelf());
  // At 50 steps a second 30 s is 1500 frames; two more leave room for the item to return.
  engine.RunFrames(30 * 50 + 2);
  EXPECT_TRUE(survival->itemHeal->activeSelf()) << "back 30 s after it was taken";
  // Healing adds 0.15, as in 0.5 to 0.65, so 0.9 would reach 1.05 and is held at 1.
  hp.Hp = 0.9f;
  Take(*survival->itemHeal, *arm);
  EXPECT_FLOAT_EQ(hp.Hp, 1.0f);
}

TEST_F(SurvivalScene, InTwoPlayerSurvivalBothFightersStandOnOneSide) {
  gm->TwoPlayerSurvival = true;
  gm->OnePlayer = false;
  MapSurvivalManager* survival = Start();
  ASSERT_NE(survival, nullptr);
  ASSERT_TRUE(survival->hpPlayer2) << "player 2's bar is in play";
  EXPECT_TRUE(survival->hpPlayer2->gameObject().activeInHierarchy());
  eng::GameObject* arm2 = engine.Find("bras (3)");
  ASSERT_NE(arm2, nullptr);
  EXPECT_EQ(arm2->layer(), 8) << "player 2's body is on player 1's side";
  eng::GameObject* enemy = survival->listAiCurrentRound.front().get();
  Touch(*enemy, *arm2);
  // In two-player survival this bite costs 0.014 instead of 0.01, and only the bar of the fighter
  // who was touched goes down.
  EXPECT_FLOAT_EQ(survival->hpPlayer2->Hp, 1 - 0.014f);
  EXPECT_FLOAT_EQ(survival->hpPlayer->Hp, 1);
  // A weapon of player 2 fells enemies too.
  Touch(*enemy, *blade);
  EXPECT_FALSE(enemy->GetComponent<AISurvival>()->up);
}

TEST_F(SurvivalScene, TheWaveFreezesWhileThePlayerIsDownAndGoesOnAfterARevival) {
  MapSurvivalManager* survival = Start();
  ASSERT_NE(survival, nullptr);
  survival->hpPlayer->Hp = 0;
  engine.RunFrames(2);
  EXPECT_TRUE(survival->Paused());
  for (auto& e : survival->listAiCurrentRound) EXPECT_TRUE(e->GetComponent<AISurvival>()->AiPause);
  // Held where they stand: a frozen wave does not drop off its ledges.
  eng::GameObject* held = survival->listAiCurrentRound.front().get();
  // One second of frames must leave the body within 0.01 of this point; an enemy still falling or
  // walking would get farther.
  eng::Vec2 at = held->GetComponentInChildren<eng::Rigidbody>()->position();
  engine.RunFrames(50);
  EXPECT_LT((held->GetComponentInChildren<eng::Rigidbody>()->position() - at).Length(), 0.01f);
  // Setting RewardDisplay is what brings the fighter back, at half health, and the wave is
  // released with it.
  survival->hpPlayer->RewardDisplay = true;  // a paid revival
  engine.RunFrames(2);
  EXPECT_FLOAT_EQ(survival->hpPlayer->Hp, 0.5f);
  EXPECT_FALSE(survival->Paused());
  for (auto& e : survival->listAiCurrentRound) EXPECT_FALSE(e->GetComponent<AISurvival>()->AiPause);
}

TEST_F(SurvivalScene, AWaveEmptiedWhileThePlayerIsDownIsWonOnlyAfterTheRevival) {
  MapSurvivalManager* survival = Start();
  ASSERT_NE(survival, nullptr);
  auto* screen = engine.FindObjectOfType<UISurvivalRound>();
  survival->hpPlayer->Hp = 0;
  engine.RunFrames(2);
  std::vector<eng::GameObject*> wave;
  // RemoveAIListCurrentRound edits the wave list, so it is copied first and not walked while it
  // shrinks.
  for (auto& e : survival->listAiCurrentRound) wave.push_back(e.get());
  for (eng::GameObject* e : wave) survival->RemoveAIListCurrentRound(*e);
  // 150 frames are enough for the popup in the item test, so its absence here means it is held
  // back and not merely late.
  engine.RunFrames(150);
  EXPECT_FALSE(screen->popupShown()) << "the revival offer stays the one popup";
  survival->hpPlayer->RewardDisplay = true;
  engine.RunFrames(150);
  EXPECT_TRUE(screen->popupShown()) << "back up, the emptied wave counts as won";
}

TEST_F(SurvivalScene, TheHighScoreIsKeptOnlyWhenBeatenAndADamagedOneReadsZero) {
  eng::KeyValueStore& store = eng::KeyValueStore::Main();
  struct Case {
    const char* stored;  // null: none; "text": a damaged string value; else a float
    float score;
    float after;
  };
  // The score is stored only if it beats what is there: 4 leaves 10 alone and 12 replaces it. A
  // string value and a NaN count as 0, so 3 and 2 are stored over them; compared as it is, a NaN
  // could not be beaten.
  const Case cases[] = {
      {nullptr, 4, 4}, {"10", 4, 10}, {"10", 12, 12}, {"text", 3, 3}, {"nan", 2, 2}, {"-5", 1, 1},
  };
  for (const Case& c : cases) {
    store.DeleteAll();
    if (c.stored && std::string(c.stored) == "text")
      store.SetString("HighScore", "12x");
    else if (c.stored)
      store.SetFloat("HighScore", std::stof(c.stored));
    manager->ResetSurvival();
    MapSurvivalManager* survival = Start();
    ASSERT_NE(survival, nullptr);
    survival->hpPlayer->TimeRecord = c.score;
    survival->hpPlayer->Hp = 0;
    engine.RunFrames(2);
    EXPECT_FLOAT_EQ(store.GetFloat("HighScore", -1), c.after) << (c.stored ? c.stored : "none");
  }
}

}  // namespace

namespace {

TEST_F(SurvivalScene, ARevivalAfterAFallBringsTheLayoutBackAroundTheFighter) {
  MapSurvivalManager* survival = Start();
  ASSERT_NE(survival, nullptr);
  eng::Vec2 before = survival->posCreateMap;
  // The fighter is made of several rigidbodies, so all of them move down by the same 60 units and
  // keep their places relative to each other.
  for (auto* rb : engine.Find("Perso")->GetComponentsInChildren<eng::Rigidbody>())
    rb->SetPosition(rb->position() + eng::Vec2{0, -60});
  engine.RunFrames(2);
  ASSERT_TRUE(survival->fellOff);
  EXPECT_FLOAT_EQ(survival->hpPlayer->Hp, 0);
  survival->hpPlayer->RewardDisplay = true;
  // Ten frames give the fall check time to strike again, which it could if the layout had stayed
  // far above the fighter.
  engine.RunFrames(10);
  EXPECT_FLOAT_EQ(survival->hpPlayer->Hp, 0.5f) << "not ended by the same fall again";
  EXPECT_FALSE(survival->fellOff);
  EXPECT_LT(survival->posCreateMap.y, before.y - 40) << "the layout came down to the fighter";
  eng::GameObject& layout = *survival->listMapSurvival[survival->currentMap];
  EXPECT_TRUE(layout.activeSelf());
  EXPECT_FLOAT_EQ(layout.transform().Position().y, survival->posCreateMap.y);
}

TEST_F(SurvivalScene, TheBossesWearTheirCharactersAndOnlyOneWearsTheHair) {
  struct Case {
    const char* enemy;
    const char* look;
    bool hair;
  };
  for (const Case& c :
       {Case{"survival/Enemy9.json", "char_wonderwoman", true}, Case{"survival/Enemy10.json", "char_robot", false}}) {
    // The skin is checked right after instantiation, with no frames run, so the look must already
    // be on.
    eng::GameObject* boss = eng::ObjectTemplate::Instantiate(c.enemy);
    auto* skin = boss->GetComponent<LoadSkinBossSurvival>();
    ASSERT_NE(skin, nullptr) << c.enemy;
    auto sprite = [](eng::GameObject* part) { return part->GetComponent<eng::SpriteRenderer>()->sprite; };
    std::string look = std::string("characters/") + c.look;
    EXPECT_EQ(sprite(skin->head.get()), eng::Atlas::Lookup(look + "_head")) << c.enemy;
    EXPECT_EQ(sprite(skin->body2.get()), eng::Atlas::Lookup(look + "_body2")) << c.enemy;
    for (auto& foot : skin->foot2) EXPECT_EQ(sprite(foot.get()), eng::Atlas::Lookup(look + "_foot2")) << c.enemy;
    EXPECT_EQ(skin->wonderHair->activeSelf(), c.hair) << c.enemy;
    // Painted anew with another look, every piece follows and the hair goes.
    skin->LoadSkin("char_venom");
    for (auto& hand : skin->hand1) EXPECT_EQ(sprite(hand.get()), eng::Atlas::Lookup("characters/char_venom_hand1"));
    EXPECT_EQ(sprite(skin->body1.get()), eng::Atlas::Lookup("characters/char_venom_body1"));
    EXPECT_FALSE(skin->wonderHair->activeSelf());
  }
}

// The course is drawn from the engine's random stream: the same seed lays the same course, within
// the ground line's stretch and on the three platform rows.
TEST(SurvivorMapGeneration, ASeedLaysOutTheSameCourseOfStairsBoostersAndPlatforms) {
  // Each call builds an engine of its own, so the seed is the sole difference between courses.
  // Names and positions are copied out because the engine ends with the call.
  auto lay = [](uint64_t seed) {
    eng::Engine engine({.seed = seed, .headless = true});
    skirmora::InstallGame(engine, true);
    eng::GameObject* layout = eng::ObjectTemplate::Instantiate("survival/SurvivalMap.json")->FindChild("Layout Course");
    layout->SetActive(true);  // laid out when first shown, as a round shows it
    eng::GameObject* generator = layout->FindChild("Course Generator");
    std::vector<std::pair<std::string, eng::Vec2>> pieces;
    for (eng::GameObject* child : generator->children())
      pieces.emplace_back(child->name(), child->transform().localPosition());
    return pieces;
  };
  auto course = lay(5);
  EXPECT_EQ(course, lay(5));
  EXPECT_NE(course, lay(6));
  int stairs = 0, platforms = 0, boosters = 0;
  for (auto& [name, at] : course) {
    // Each piece must lie between -18 and 240 + 70 + 8 = 318.
    EXPECT_GE(at.x, -18);
    EXPECT_LE(at.x, 240 + 70 + 8);
    if (name == "EscalierStable") {
      ++stairs;
      EXPECT_FLOAT_EQ(at.y, 1.5f);
    } else if (name == "Plateform") {
      ++platforms;
      EXPECT_TRUE(at.y == 15 || at.y == 30 || at.y == 45) << at.y;
    } else {
      // Whatever is neither stairs nor platform must be a booster, so an unexpected child fails
      // the name check.
      ++boosters;
      EXPECT_EQ(name, "Propulseur");
    }
  }
  EXPECT_GE(stairs, 2);
  EXPECT_GE(platforms, 3 * 3) << "each row runs past 240 in steps of at most 69";
  EXPECT_GT(boosters, 0);
}

}  // namespace
