#pragma once
#include <gtest/gtest.h>

#include "duel/DuelModule.h"
#include "duel/GameBegin.h"
#include "duel/GameManager.h"
#include "duel/GamePlayScene.h"
#include "platform/audio/AudioModule.h"
#include "platform/core/Engine.h"
#include "platform/input/InputModule.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/UiModule.h"
#include "services/ServicesModule.h"
#include "session/Manager.h"
#include "session/SessionModule.h"
#include "weapons/WeaponsModule.h"

// The real round scene "GamePlay" with its content, headless, after the tutorial.
class MatchScene : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    eng::RegisterPhysicsComponents();
    eng::RegisterRenderComponents();
    eng::RegisterUiComponents();
    eng::RegisterAudioComponents();
    RegisterSessionComponents();
    RegisterServicesComponents();
    RegisterWeaponsComponents();
    RegisterDuelComponents();
  }

  void SetUp() override {
    eng::KeyValueStore::Main().DeleteAll();
    eng::InstallPhysics(engine);
    eng::InstallInput(engine, true);
    eng::InstallUi(engine);
    eng::InstallAudio(engine, true);
    eng::InstallRender(engine, eng::RenderOptions{});
    RegisterDuelScenes(engine);
    manager = Manager::Instance();
    Manager::database->isFirstTut = true;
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
