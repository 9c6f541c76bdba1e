/*
 * Gives service tests an engine whose settings, data folder, key-value store and log sink are set
 * up anew for each test. The constructor swaps the process-wide pieces and remembers the previous
 * data root and sink, and the destructor puts those two back. Log lines collect in logLines, where
 * Logged searches them. StartManager is a separate step, so a test can prepare settings and stored
 * values first.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/services/AnalyticsRecorder.h"
#include "platform/services/Toast.h"
#include "platform/store/DataFolder.h"
#include "platform/store/KeyValueStore.h"
#include "services/AdsManager.h"
#include "services/RemoteConfigControl.h"
#include "session/Manager.h"

// A headless engine with an analytics recorder, an in-memory store, a data folder of its own and
// clean settings; the session manager is started on demand with a small catalogue.
class ServicesFixture : public ::testing::Test {
 protected:
  // The folder name holds the process id and the test name, so test processes running side by side
  // do not delete each other's data.
  ServicesFixture() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dataRoot = std::filesystem::path(::testing::TempDir()) /
               ("skirmora-services-" + std::to_string(::getpid()) + "-" + test->name());
    std::filesystem::remove_all(dataRoot);
    previousRoot = eng::DataFolder::Root();
    eng::DataFolder::SetRoot(dataRoot);
    eng::Settings::Main().Clear();
    eng::KeyValueStore::SetMain(eng::KeyValueStore::InMemory());
    ForgetProcessState();
    previousSink = eng::Log::SetSink([this](eng::LogLevel, std::string_view line) { logLines.emplace_back(line); });
    analytics = engine.AddSystem<eng::AnalyticsRecorder>();
  }
  // The engine shuts down while the sink is still attached, and the sink is replaced before
  // logLines goes, since it writes into this object. The error_code form of remove_all reports a
  // failed delete without throwing from the destructor.
  ~ServicesFixture() override {
    engine.Shutdown();
    eng::Log::SetSink(previousSink);
    eng::Settings::Main().Clear();
    eng::DataFolder::SetRoot(previousRoot);
    std::error_code ec;
    std::filesystem::remove_all(dataRoot, ec);
    ForgetProcessState();
  }

  // These are static members and outlive the engine, so they are reset around each test and by
  // tests that start the manager again.
  static void ForgetProcessState() {
    Manager::database.reset();
    RemoteConfigControl::loadRemoveConfigSuccess = false;
    AdsManager::actionFullAds = nullptr;
    AdsManager::actionRewarded = nullptr;
    eng::Toast::Clear();
  }

  // The counts agree with the lists: totalWeapon is 3 for the three names in listIdWeapon, and the
  // default character is an entry of listIdCharacter.
  static Setting SmallCatalogue() {
    Setting s;
    s.idCharacterDefault = "char_default";
    s.idWeaponGameplayDefault = 1;
    s.coinDefault = 100;
    s.totalWeapon = 3;
    s.totalFirstUnlockWeapon = 1;
    s.totalWorldMapStory = 2;
    s.listIdCharacter = {"char_default", "char_spiderman", "char_venom"};
    s.listIdWeapon = {"Sword", "Hammer", "Hook"};
    s.listIdWing = {"Angel Wings"};
    s.listIdPet = {"Drone"};
    s.listIdAnimationPet = {"Drone_Idle"};
    return s;
  }

  Manager* StartManager(bool analyticsReady) {
    {
      eng::Engine::BuildBatch batch(engine);
      manager = engine.CreateObject("Manager")->AddComponent<Manager>();
      manager->setting = SmallCatalogue();
    }
    // Set after the batch has closed, so the caller's value is the one that stands on return.
    manager->firebaseIsReady = analyticsReady;
    return manager;
  }

  template <typename T>
  T* Start(const char* name) {
    return engine.CreateObject(name)->AddComponent<T>();
  }

  std::vector<std::string>& Lines() { return analytics->lines; }

  bool Logged(std::string_view part) const {
    for (const auto& l : logLines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  eng::Engine engine;
  eng::AnalyticsRecorder* analytics = nullptr;
  Manager* manager = nullptr;
  std::filesystem::path dataRoot, previousRoot;
  std::vector<std::string> logLines;
  eng::Log::Sink previousSink;
};
