#pragma once
#include <gtest/gtest.h>

#include "app/GameSetup.h"
#include "duel/match/GameBegin.h"
#include "duel/match/GameManager.h"
#include "duel/match/GamePlayScene.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/KeyValueStore.h"
#include "session/Manager.h"

// The real round scene "GamePlay" with its content, headless, after the tutorial.
class MatchScene : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::KeyValueStore::Main().DeleteAll();
    skirmora::InstallGame(engine, true);
    manager = Manager::Instance();
    Manager::database->isFirstTut = true;
    // The free VIP weapon offer of a match's first round freezes the round until answered: offered up.
    eng::KeyValueStore::Main().SetInt("CountShowPopupFreeVipWeapon", 2);
    gm = engine.CreateObject("GameManager")->AddComponent<GameManager>();
    manager->gameMode = GameMode::QuickPlay;
  }

  // Loads a round on a map (21 = random) and returns its set-up.
  GameBegin* Round(int map = 0) {
    gm->map = map;
    engine.LoadScene("GamePlay");
    return engine.FindObjectOfType<GameBegin>();
  }
  eng::Rigidbody* Body(const char* name) const {
    eng::GameObject* o = engine.FindIncludingInactive(name);
    return o ? o->GetComponent<eng::Rigidbody>() : nullptr;
  }
  // Past the countdown.
  void StartPlay(GameBegin* round) { engine.RunFrames(round->count); }

  eng::Engine engine;
  Manager* manager = nullptr;
  GameManager* gm = nullptr;
};
