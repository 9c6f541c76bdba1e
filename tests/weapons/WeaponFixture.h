#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "duel/FighterModule.h"
#include "duel/controls/Joystick.h"
#include "duel/fighter/PlayerDirection.h"
#include "duel/fighter/barre.h"
#include "duel/match/GameManager.h"
#include "platform/audio/AudioModule.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderModule.h"
#include "platform/store/KeyValueStore.h"
#include "session/GameParameter.h"
#include "session/Manager.h"
#include "weapons/WeaponCatalogue.h"
#include "weapons/WeaponLayers.h"
#include "weapons/WeaponsModule.h"

// A stick whose input the test sets directly; no screen, no finger tracking.
class TestStick : public Joystick {
 public:
  void OnCreated() override {}
  void OnFrame() override {}
  void Hold(eng::Vec2 input) {
    inputVector = input;
    IsTouching = true;
  }
  void Release() {
    inputVector = {};
    IsTouching = false;
  }
};

// A headless engine with physics and an in-memory store, the duel controller, and stand-in fighters:
// each is a root ("Perso"/"Perso 2") with a free hand body ("main 2"), the control object on it
// ("bout"/"bout2") carrying a PlayerDirection that does not steer by itself, an other hand
// ("main 1"), a torso and a health bar.
class WeaponFixture : public ::testing::Test {
 protected:
  struct Fighter {
    eng::GameObject* root = nullptr;
    eng::GameObject* bout = nullptr;
    PlayerDirection* steering = nullptr;
    TestStick* left = nullptr;
    TestStick* right = nullptr;
    eng::Rigidbody* hand = nullptr;
    eng::Rigidbody* otherHand = nullptr;
    eng::Rigidbody* torso = nullptr;
    barre* bar = nullptr;
  };

  WeaponFixture() {
    eng::KeyValueStore::SetMain(eng::KeyValueStore::InMemory());
    Manager::database.reset();
    GameParameter::controllVersion = ControllVersion::OneHand;
    eng::RegisterPhysicsComponents();
    eng::RegisterRenderComponents();
    eng::RegisterAudioComponents();
    RegisterFighterComponents();
    RegisterWeaponsComponents();
    world = engine.AddSystem<eng::PhysicsWorld>();
    world->SetGravity({0, 0});
    WeaponLayers::Apply(*world);
    previousSink = eng::Log::SetSink([this](eng::LogLevel, std::string_view line) { logLines.emplace_back(line); });
    eng::Engine::BuildBatch batch(engine);
    gameManager = engine.CreateObject("GameManager")->AddComponent<GameManager>();
  }
  ~WeaponFixture() override {
    engine.Shutdown();
    eng::Log::SetSink(previousSink);
    Manager::database.reset();
    GameParameter::controllVersion = ControllVersion::TwoHand;
  }

  // Puts catalogue entry `number` in the fighter's hand as the loadout does (painted red for `red`).
  template <typename T>
  T* EquipWeapon(Fighter& f, int number, bool red = false) {
    WeaponCatalogue::Equipped w = WeaponCatalogue::Main().Create(number, red, f.bout);
    f.steering->scriptWeapon = w.scriptWeapon;
    f.steering->scriptWeapon2 = w.scriptWeapon2;
    return dynamic_cast<T*>(w.scriptWeapon);
  }
  // Hold the stick, then let go: the gesture that fires a ready move in the one-hand scheme.
  void FlickStick(Fighter& f, eng::Vec2 stick) {
    f.left->Hold(stick);
    engine.RunFrames(2);
    f.left->Release();
    engine.RunFrames(1);
  }

  Fighter AddFighter(bool playerTwo, eng::Vec2 at) {
    eng::Engine::BuildBatch batch(engine);
    Fighter f;
    f.root = engine.CreateObject(playerTwo ? "Perso 2" : "Perso");
    auto body = [&](const char* name, eng::Vec2 offset) {
      eng::GameObject* o = engine.CreateObject(name, f.root);
      o->transform().SetPosition(at + offset);
      o->SetLayer(playerTwo ? 11 : 8);
      o->AddComponent<eng::CircleCollider>()->SetRadius(0.2f);  // a body without shape cannot turn
      return o->AddComponent<eng::Rigidbody>();
    };
    f.torso = body(playerTwo ? "Corps d" : "Corps", {0, -1});
    f.hand = body(playerTwo ? "main 2d" : "main 2", {0, 0});
    f.otherHand = body(playerTwo ? "main 1d" : "main 1", {0, -0.5f});
    f.bout = engine.CreateObject(playerTwo ? "bout2" : "bout", &f.hand->gameObject());
    f.bout->transform().SetPosition(at);
    f.steering = f.bout->AddComponent<PlayerDirection>();
    f.steering->PlayerOneOrTwo = playerTwo;
    f.steering->AiPause = true;
    f.steering->rb = f.hand;
    f.left = engine.CreateObject("Left Stick", f.root)->AddComponent<TestStick>();
    f.right = engine.CreateObject("Right Stick", f.root)->AddComponent<TestStick>();
    f.steering->leftJoystick = f.left;
    f.steering->rightJoystick = f.right;
    f.bar = engine.CreateObject(playerTwo ? "Bar 2" : "Bar 1")->AddComponent<barre>();
    f.bar->playerOne = playerTwo;
    f.steering->m_HP = f.bar;
    return f;
  }

  // One of the game's own fighters ("fighters/Perso.json" or "Perso 2.json") standing at x on a
  // floor at y = 0, with the game's gravity; its steering reads the test's sticks.
  Fighter AddGameFighter(bool playerTwo, float x) {
    world->SetGravity({0, -9.81f});
    if (!floor_) {
      eng::Engine::BuildBatch batch(engine);
      floor_ = engine.CreateObject("Floor");
      floor_->SetTag("sol");
      floor_->transform().SetPosition({0, -0.5f});
      floor_->AddComponent<eng::BoxCollider>()->SetSize({60, 1});
    }
    eng::Engine::BuildBatch batch(engine);
    Fighter f;
    f.root =
        eng::ObjectTemplate::Instantiate(playerTwo ? "fighters/Perso 2.json" : "fighters/Perso.json", eng::Vec2{x, 0});
    auto body = [&](const char* name) { return f.root->FindDescendant(name)->GetComponent<eng::Rigidbody>(); };
    f.bout = f.root->FindDescendant(playerTwo ? "bout2" : "bout");
    f.steering = f.bout->GetComponent<PlayerDirection>();
    f.hand = body(playerTwo ? "main 2d" : "main 2");
    f.otherHand = body(playerTwo ? "main 1d" : "main 1");
    f.torso = body(playerTwo ? "Corps d" : "Corps");
    f.left = engine.CreateObject("Left Stick", f.root)->AddComponent<TestStick>();
    f.right = engine.CreateObject("Right Stick", f.root)->AddComponent<TestStick>();
    f.steering->leftJoystick = f.left;
    f.steering->rightJoystick = f.right;
    f.bar = engine.CreateObject(playerTwo ? "Bar 2" : "Bar 1")->AddComponent<barre>();
    f.bar->playerOne = playerTwo;
    f.steering->m_HP = f.bar;
    return f;
  }

  Manager* Session(GameMode mode) {
    Manager* m = Manager::Instance();
    m->gameMode = mode;
    return m;
  }

  bool Logged(std::string_view part) const {
    for (const auto& l : logLines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  eng::Engine engine;
  eng::PhysicsWorld* world = nullptr;
  GameManager* gameManager = nullptr;
  std::vector<std::string> logLines;
  eng::Log::Sink previousSink;

 private:
  eng::GameObject* floor_ = nullptr;
};
