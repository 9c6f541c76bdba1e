#include "app/App.h"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "duel/DuelCommandLine.h"
#include "platform/core/Content.h"
#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/driver/DriverModule.h"
#include "platform/render/FrameLimiter.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/DataFolder.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/StoreCommand.h"
#include "services/AdsManager.h"
#include "services/RemoteConfigControl.h"
#include "services/TrackerController.h"
#include "session/Manager.h"

namespace skirmora {

namespace {

volatile std::sig_atomic_t quitSignal = 0;
void OnQuitSignal(int) {
  quitSignal = 1;
}

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

void LoadSettings(const CommandLine& cl) {
  eng::Settings& settings = eng::Settings::Main();
  std::string message;
  if (!settings.LoadFile(eng::Settings::DefaultFile(), message)) eng::Log::Warn("{}", message);
  for (const std::string& s : cl.settings) settings.ApplyOverride(s);
  if (!cl.dataDir.empty()) settings.Set("data_dir", cl.dataDir);
  std::string dataDir = settings.GetString("data_dir");
  if (!dataDir.empty()) eng::DataFolder::SetRoot(dataDir);
}

void OpenStore() {
  std::string message;
  auto store = eng::KeyValueStore::Open(eng::DataFolder::Root() / "store.db", message);
  if (!message.empty()) eng::Log::Warn("{}", message);
  eng::KeyValueStore::SetMain(std::move(store));
}

// The services that live for the whole run, on one object that survives every scene.
void StartServices(eng::Engine& engine) {
  eng::GameObject* services = engine.CreateObject("Services");
  services->DontDestroyOnLoad();
  services->AddComponent<RemoteConfigControl>();
  services->AddComponent<TrackerController>();
  services->AddComponent<AdsManager>();
  Manager::Instance();
}

// Nothing runs without content: say every place it was looked for.
bool FoundContent() {
  const eng::ContentSearch& content = eng::Content::Search();
  if (content.root.empty()) std::cerr << "skirmora: game content " << content.Missing() << "\n";
  return !content.root.empty();
}

int RunGame(const CommandLine& cl, const std::optional<MatchOptions>& match) {
  bool headless = cl.headless || !HasDisplay();
  if (!cl.headless && headless) eng::Log::Info("no display found: running headless");
  uint64_t seed = static_cast<uint64_t>(eng::Settings::Main().GetInt("seed", 1));
  if (cl.seed) seed = *cl.seed;
  eng::Engine engine({.seed = seed, .headless = headless});
  InstallGame(engine, headless);
  StartServices(engine);

  eng::Driver* driver = nullptr;
  if (!cl.script.empty()) {
    driver = eng::InstallDriver(engine, {.outputFolder = ".", .quitAtEnd = true});
    if (!driver->LoadScript(cl.script)) return 2;
  }

  // Without a menu yet, a window opens straight into a match against the computer; headless runs
  // keep the physics demo, which prints what happened.
  if (cl.scene.empty() && (match || !headless)) {
    StartMatch(match.value_or(MatchOptions{}));
  } else {
    std::string first = cl.scene.empty() ? "demo" : cl.scene;
    if (!engine.HasScene(first)) {
      std::cerr << "skirmora: no scene named '" << first << "'\n";
      return 2;
    }
    engine.LoadScene(first);
  }

  std::signal(SIGTERM, OnQuitSignal);
  std::signal(SIGINT, OnQuitSignal);
  eng::FrameLimiter limiter(engine.time.targetFrameRate);
  double delta = 1.0 / engine.time.targetFrameRate;
  int frames = 0;
  while (!engine.quitRequested()) {
    if (quitSignal) engine.Quit();
    bool last = cl.frames && frames + 1 >= *cl.frames;
    if (last && !cl.screenshot.empty())
      if (auto* render = eng::RenderSystem::Get()) render->RequestScreenshot(cl.screenshot);
    if (headless) {
      engine.FrameHeadless();
    } else {
      engine.Frame(delta);
      delta = limiter.Wait();
    }
    ++frames;
    if (last) break;
  }
  // Without --frames the picture is of the run's last state: one more frame draws it.
  if (!cl.frames && !cl.screenshot.empty())
    if (auto* render = eng::RenderSystem::Get()) {
      render->RequestScreenshot(cl.screenshot);
      engine.FrameHeadless();
    }
  engine.Shutdown();
  eng::KeyValueStore::Main().Save();
  return driver ? driver->exitCode() : 0;
}

}  // namespace

static int RunApp(const CommandLine& cl, const std::optional<MatchOptions>& match) {
  if (cl.command == CommandLine::Command::Help) {
    std::cout << CommandLine::HelpText();
    return 0;
  }
  LoadSettings(cl);
  OpenStore();
  if (cl.command == CommandLine::Command::Store) {
    // A store that could not be opened would take edits and drop them: refuse instead.
    if (eng::KeyValueStore::Main().IsInMemory()) {
      std::cerr << "skirmora: the saved data in " << eng::DataFolder::Root().string() << " is not available\n";
      return 1;
    }
    return eng::RunStoreCommand(cl.rest, eng::KeyValueStore::Main(), std::cout, std::cerr);
  }
  if (!FoundContent()) return 1;
  try {
    return RunGame(cl, match);
  } catch (const eng::ContentError& e) {
    std::cerr << "skirmora: bad game content: " << e.what() << "\n";
    return 1;
  }
}

int Main(const std::vector<std::string>& args) {
  if (!args.empty() && args[0] == "sim") {
    SimParse sim = ParseSimOptions({args.begin() + 1, args.end()});
    if (!sim.options) {
      std::cerr << "skirmora: " << sim.error << "\n";
      return 2;
    }
    if (!FoundContent()) return 1;
    return RunSim(*sim.options, std::cout, [](eng::Engine& engine) { InstallGame(engine, true); });
  }
  std::optional<MatchOptions> match;
  std::vector<std::string> own = args;
  if (IsMatchCommandLine(args)) {
    MatchParse parsed = ParseMatchOptions(args);
    if (!parsed.options) {
      std::cerr << "skirmora: " << parsed.error << "\n";
      return 2;
    }
    match = parsed.options;
    own = parsed.rest;
  }
  CommandLine commandLine = CommandLine::Parse(own);
  if (!commandLine.error.empty()) {
    std::cerr << "skirmora: " << commandLine.error << "\n";
    return 2;
  }
  return RunApp(commandLine, match);
}

}  // namespace skirmora
