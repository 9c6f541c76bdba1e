#pragma once
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "arena/ArenaModule.h"
#include "duel/FighterModule.h"
#include "duel/fighter/barre.h"
#include "platform/audio/AudioModule.h"
#include "platform/core/Engine.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderModule.h"
#include "platform/store/KeyValueStore.h"
#include "session/Manager.h"
#include "weapons/WeaponLayers.h"
#include "weapons/WeaponsModule.h"

// A headless engine with physics and the game's gravity, in which a test builds a small arena
// scene from template data.
class ArenaFixture : public ::testing::Test {
 protected:
  ArenaFixture() {
    eng::KeyValueStore::SetMain(eng::KeyValueStore::InMemory());
    Manager::database.reset();
    eng::RegisterPhysicsComponents();
    eng::RegisterRenderComponents();
    eng::RegisterAudioComponents();
    RegisterFighterComponents();
    RegisterWeaponsComponents();
    RegisterArenaComponents();
    world = engine.AddSystem<eng::PhysicsWorld>();
    world->SetGravity({0, -9.81f});
    WeaponLayers::Apply(*world);
  }
  ~ArenaFixture() override {
    engine.SetTimeScale(1);
    engine.Shutdown();
    Manager::database.reset();
  }

  eng::GameObject* Build(const nlohmann::json& data) {
    eng::Engine::BuildBatch batch(engine);
    return eng::ObjectTemplate::Build(data, "arenas/Test.json", nullptr);
  }
  // Both fighters' health bars (player 2's is the one marked playerOne).
  void AddBars() {
    eng::Engine::BuildBatch batch(engine);
    bar1 = engine.CreateObject("Bar 1")->AddComponent<barre>();
    bar2 = engine.CreateObject("Bar 2")->AddComponent<barre>();
    bar2->playerOne = true;
  }
  // A fighter's body part: a free circle on its side's layer, tagged as a torso.
  eng::GameObject* Part(bool playerTwo, eng::Vec2 at, float gravityScale = 0) {
    nlohmann::json j = {
        {"name", playerTwo ? "Corps d" : "Corps"},
        {"tag", "pointfaible"},
        {"layer", playerTwo ? WeaponLayers::RedBody : WeaponLayers::BlueBody},
        {"position", {at.x, at.y}},
        {"components",
         {{{"type", "Rigidbody"}, {"gravityScale", gravityScale}}, {{"type", "CircleCollider"}, {"radius", 0.4}}}}};
    return Build(j);
  }

  eng::Engine engine;
  eng::PhysicsWorld* world = nullptr;
  barre* bar1 = nullptr;
  barre* bar2 = nullptr;
};
