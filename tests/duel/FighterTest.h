/*
 * Provides the scene that the fighter tests derive from, along with short helpers to find and
 * steer its parts. SetUp builds the floor and the managers; a test then sets its options on gm or
 * manager, calls SpawnFighters, and advances the simulation with Run. The lookups go by object
 * name and dereference the result, so they work only once the named fighter exists.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "duel/FighterModule.h"
#include "duel/controls/Joystick.h"
#include "duel/fighter/Jambe.h"
#include "duel/fighter/PlayerDirection.h"
#include "duel/fighter/barre.h"
#include "duel/match/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderModule.h"
#include "session/GameParameter.h"
#include "session/Manager.h"

// A round scene cut down to what the fighters need: a flat floor tagged "sol", the duel
// controller, the session manager, both fighters from content and their health bars.
class FighterScene : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    eng::RegisterPhysicsComponents();
    eng::RegisterRenderComponents();
    RegisterFighterComponents();
  }

  void SetUp() override {
    // This setting is static and outlives a test, so it is put back here for tests that follow one
    // that changed it.
    GameParameter::controllVersion = ControllVersion::TwoHand;
    eng::GameObject* floor = engine.CreateObject("sol");
    floor->SetTag("sol");
    // The floor is one unit thick and centred at -0.5, which puts its surface at y = 0.
    floor->transform().SetPosition({0, -0.5f});
    floor->AddComponent<eng::BoxCollider>()->SetSize({200, 1});
    gm = engine.CreateObject("GameManager")->AddComponent<GameManager>();
    manager = Manager::Instance();
    manager->gameState = GameState::Playing;
  }

  // Builds the fighters; set gm's options first (OnePlayer, AiLevel).
  void SpawnFighters(float gap = 8, bool withPlayer2 = true) {
    eng::Engine::BuildBatch batch(engine);
    // The gap is split evenly around x = 0: a gap of 30 puts the fighters at -15 and 15.
    p1 = eng::ObjectTemplate::Instantiate("fighters/Perso.json", eng::Vec2{-gap / 2, 0});
    if (withPlayer2) p2 = eng::ObjectTemplate::Instantiate("fighters/Perso 2.json", eng::Vec2{gap / 2, 0});
    bar1 = Bar("Barre 1", false);
    bar2 = Bar("Barre 2", true);
  }

  // The flag runs against its name: player 1's bar is made with false and player 2's with true.
  barre* Bar(const std::string& name, bool playerOne) {
    auto* b = engine.CreateObject(name)->AddComponent<barre>();
    b->playerOne = playerOne;
    return b;
  }

  // A stick without on-screen images, driven by the test.
  Joystick* Stick(PlayerDirection* pd, bool right = true) {
    auto* j = engine.CreateObject(right ? "Right Joystick" : "Left Joystick")->AddComponent<Joystick>();
    (right ? pd->rightJoystick : pd->leftJoystick) = j;
    return j;
  }

  // The steering component sits on the weapon mount in the fighter's hand, not on the fighter's
  // root object.
  PlayerDirection* Steering(bool player2) const {
    return engine.Find(player2 ? "bout2" : "bout")->GetComponent<PlayerDirection>();
  }
  eng::Rigidbody* Body(const char* name) const { return engine.Find(name)->GetComponent<eng::Rigidbody>(); }
  Jambe* Leg(const char* name) const { return engine.Find(name)->GetComponent<Jambe>(); }
  void Run(int steps) { engine.RunFrames(steps); }

  eng::Engine engine;
  eng::PhysicsWorld* world = eng::InstallPhysics(engine);
  GameManager* gm = nullptr;
  Manager* manager = nullptr;
  // p2 stays null when a test spawns player 1 alone, although bar2 is still created.
  eng::GameObject* p1 = nullptr;
  eng::GameObject* p2 = nullptr;
  barre* bar1 = nullptr;
  barre* bar2 = nullptr;
};
