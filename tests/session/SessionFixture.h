/*
 * Gives each test a fresh engine, an in-memory store and captured log lines, and starts the
 * session manager over them when asked. Process-wide state, namely the main store,
 * Manager::database and GameParameter::controllVersion, is reset on the way in so that a test does
 * not inherit it. A restart keeps the store and drops the manager and its database, which is how
 * tests prove that something was saved.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"
#include "session/GameParameter.h"
#include "session/Manager.h"

// A headless engine with stand-in scenes and an in-memory store; the session manager is started on
// demand with a small catalogue, and "restarted" as a new process would start it.
class SessionFixture : public ::testing::Test {
 protected:
  SessionFixture() {
    eng::KeyValueStore::SetMain(eng::KeyValueStore::InMemory());
    ForgetProcessState();
    for (const char* scene : {"GamePlay", "Menu1", "Other"}) engine.RegisterScene(scene, [] {});
    previousSink = eng::Log::SetSink([this](eng::LogLevel, std::string_view line) { logLines.emplace_back(line); });
  }
  // The engine shuts down first, while the sink can still take its log lines. The sink holds a
  // pointer to this fixture, so the previous one must return before the fixture's members go.
  ~SessionFixture() override {
    engine.Shutdown();
    eng::Log::SetSink(previousSink);
    ForgetProcessState();
  }

  static Setting SmallCatalogue(int characters = 4) {
    Setting s;
    s.idCharacterDefault = "char_default";
    s.idWeaponDefault = 0;
    s.idWeaponGameplayDefault = 1;
    s.coinDefault = 100;
    s.gemDefault = 5;
    s.totalWeapon = 5;
    s.totalFirstUnlockWeapon = 2;
    s.totalEnemyStory = 10;
    s.totalWorldMapStory = 2;
    // Four characters give char_default, char_1, char_2 and char_3.
    for (int i = 0; i < characters; ++i)
      s.listIdCharacter.push_back(i == 0 ? "char_default" : "char_" + std::to_string(i));
    s.listIdWeapon = {"Sword", "Hammer", "Hook", "Pistol", "Wand"};
    s.listIdWing = {"Angel Wings", "Bat Wings"};
    s.listIdPet = {"Drone", "Whale"};
    s.listIdAnimationPet = {"Drone_Idle", "Whale_Idle"};
    return s;
  }

  Manager* StartManager(const Setting& setting = SmallCatalogue()) {
    // The catalogue is assigned while the batch is still open, before the caller gets the manager.
    eng::Engine::BuildBatch batch(engine);
    manager = engine.CreateObject("Manager")->AddComponent<Manager>();
    manager->setting = setting;
    return manager;
  }

  // As a new process would: the store survives, everything in memory is gone.
  Manager* Restart(const Setting& setting = SmallCatalogue()) {
    // The old manager goes before the database is reset, and the member then points to a new
    // object: manager pointers taken earlier no longer hold.
    engine.Destroy(&manager->gameObject());
    ForgetProcessState();
    return StartManager(setting);
  }

  static void ForgetProcessState() {
    Manager::database.reset();
    GameParameter::controllVersion = ControllVersion::TwoHand;
  }

  static eng::KeyValueStore& store() { return eng::KeyValueStore::Main(); }

  bool Logged(std::string_view part) const {
    for (const auto& l : logLines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  std::vector<std::string> KeysStartingWith(std::string_view prefix) const {
    std::vector<std::string> keys;
    for (const auto& e : store().List())
      if (e.key.rfind(prefix, 0) == 0) keys.push_back(e.key);
    return keys;
  }

  eng::Engine engine;
  Manager* manager = nullptr;
  std::vector<std::string> logLines;
  eng::Log::Sink previousSink;
};
