#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameSetup.h"
#include "platform/core/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/Settings.h"
#include "platform/driver/Driver.h"
#include "platform/driver/DriverModule.h"
#include "platform/services/Toast.h"
#include "platform/store/KeyValueStore.h"
#include "screens/common/ResourceManager.h"
#include "services/AdsManager.h"
#include "services/RemoteConfigControl.h"
#include "services/TrackerController.h"
#include "session/GameParameter.h"
#include "session/Manager.h"

// One launch of the whole game, headless, on the process's saved data: the services a launch
// starts, then a scene or a flow script. A test's launches share the store, as launches of the game
// share the data folder.
class Launch {
 public:
  Launch() {
    ForgetProcessState();
    engine = std::make_unique<eng::Engine>(eng::Engine::Options{.seed = 1, .headless = true});
    skirmora::InstallGame(*engine, true);
    eng::GameObject* services = engine->CreateObject("Services");
    services->DontDestroyOnLoad();
    services->AddComponent<RemoteConfigControl>();
    services->AddComponent<TrackerController>();
    services->AddComponent<AdsManager>();
    Manager::Instance();
    // Screenshots of the flows go to a folder of this process, away from other runs.
    std::filesystem::path shots =
        std::filesystem::temp_directory_path() / ("skirmora-flows-" + std::to_string(::getpid()));
    std::filesystem::create_directories(shots);
    driver = eng::InstallDriver(*engine, {.outputFolder = shots, .quitAtEnd = false, .stickSink = {}});
  }
  ~Launch() {
    engine->Shutdown();
    engine.reset();
    ForgetProcessState();
  }

  // Runs a script of content/scripts/ from the splash to its end; false with the failures printed.
  bool Script(const std::string& name, int maxFrames = 50 * 600) {
    if (!driver->LoadScript(eng::Content::PathOf("scripts/" + name))) return false;
    engine->LoadScene("Splash");
    for (int i = 0; i < maxFrames && !driver->finished() && !engine->quitRequested(); ++i) engine->FrameHeadless();
    for (const std::string& f : driver->failures()) ADD_FAILURE() << f;
    return driver->finished() && driver->exitCode() == 0;
  }

  // Player 1's weapon number in the stored record (0: a random owned weapon each match), for flows
  // recorded before the collection screen brought the saved choice into matches.
  static void SaveWeaponGameplay(int weaponNumber) {
    eng::KeyValueStore& store = eng::KeyValueStore::Main();
    std::vector<std::string> problems;
    std::optional<Database> d = Database::Parse(store.GetString(GameParameter::paragon), problems);
    ASSERT_TRUE(d);
    d->idWeaponGameplay = weaponNumber;
    store.SetString(GameParameter::paragon, d->ToJson());
    store.Save();
  }

  static void ForgetProcessState() {
    Manager::database.reset();
    GameParameter::controllVersion = ControllVersion::TwoHand;
    GameParameter::epControll2Player = false;
    RemoteConfigControl::loadRemoveConfigSuccess = false;
    eng::Toast::Clear();
  }

  std::unique_ptr<eng::Engine> engine;
  eng::Driver* driver = nullptr;
};

// A fresh data folder (an in-memory store) and quick house ads for every test.
class ScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::KeyValueStore::SetMain(eng::KeyValueStore::InMemory());
    auto& s = eng::Settings::Main();
    s.Set("ads_video_seconds", "1");
    s.Set("ads_auto_close_seconds", "1");
    s.Set("language", "en");
  }
};
