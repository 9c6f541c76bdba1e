#include "app/App.h"

#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "duel/DuelCommandLine.h"
#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/driver/DriverModule.h"
#include "platform/render/FrameLimiter.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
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
  return ((x && *x) || (wayland && *wayland)) && eng::Window::DisplayAvailable();
}

// An explicit seed (flag, then setting) repeats a run; a window without one plays a fresh match each
// launch, and logs its seed so a bug report can repeat it. Headless runs default to 1.
uint64_t ChooseSeed(const CommandLine& cl, bool headless) {
  if (cl.seed) return *cl.seed;
  std::string setting = eng::Settings::Main().GetString("seed");
  uint64_t seed = 1;
  if (!setting.empty()) {
    auto [end, ec] = std::from_chars(setting.data(), setting.data() + setting.size(), seed);
    if (ec == std::errc() && end == setting.data() + setting.size()) return seed;
    eng::Log::Warn("the seed setting '{}' is not a whole number from 0 to 18446744073709551615; ignored", setting);
    seed = 1;
  }
  if (headless) return seed;
  seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  eng::Log::Info("seed {} (--seed {} plays this match again)", seed, seed);
  return seed;
}

void LoadSettings(const CommandLine& cl) {
  eng::Settings& settings = eng::Settings::Main();
  std::string message;
  if (!settings.LoadFile(eng::Settings::DefaultFile(), message)) eng::Log::Warn("{}", message);
  for (const std::string& w : cl.warnings) eng::Log::Warn("{}", w);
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

int RunGame(const CommandLine& cl, const std::optional<MatchOptions>& match) {
  bool headless = cl.headless || !HasDisplay();
  if (!cl.headless && headless) eng::Log::Info("no display found: running headless");
  eng::Engine engine({.seed = ChooseSeed(cl, headless), .headless = headless});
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
  eng::RenderSystem* render = eng::RenderSystem::Get();
  int frames = 0;
  bool shotTaken = false;
  while (!engine.quitRequested()) {
    if (quitSignal) engine.Quit();
    bool last = cl.frames && frames + 1 >= *cl.frames;
    if (last && !cl.screenshot.empty()) {
      render->RequestScreenshot(cl.screenshot);
      shotTaken = true;
    }
    if (headless) {
      engine.FrameHeadless();
    } else {
      engine.Frame(delta);
      delta = limiter.Wait();
    }
    ++frames;
    if (last) break;
  }
  // A run that ended before frame N (or had no --frames) is pictured in its last state: one more
  // frame draws it.
  if (!shotTaken && !cl.screenshot.empty()) {
    render->RequestScreenshot(cl.screenshot);
    engine.FrameHeadless();
  }
  if (driver) driver->ReportUnfinished();
  bool screenshotFailed = render->screenshotFailed();  // said when it failed
  engine.Shutdown();
  eng::KeyValueStore::Main().Save();
  if (screenshotFailed) return 1;
  return driver ? driver->exitCode() : 0;
}

}  // namespace

static int BadContent(const eng::ContentError& e) {
  std::cerr << "skirmora: bad game content: " << e.what() << "\n";
  return 1;
}

static int RunApp(const CommandLine& cl, const std::optional<MatchOptions>& match) {
  if (cl.command == CommandLine::Command::Help) {
    std::cout << CommandLine::HelpText() << "\n" << DuelHelpText();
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
  try {
    return RunGame(cl, match);
  } catch (const eng::ContentError& e) {
    return BadContent(e);
  }
}

int Main(const std::vector<std::string>& args) {
  if (!args.empty() && args[0] == "sim") {
    SimParse sim = ParseSimOptions({args.begin() + 1, args.end()});
    if (!sim.options) {
      std::cerr << "skirmora: " << sim.error << "\n";
      return 2;
    }
    try {
      return RunSim(*sim.options, std::cout, [](eng::Engine& engine) { InstallGame(engine, true); });
    } catch (const eng::ContentError& e) {
      return BadContent(e);
    }
  }
  std::optional<MatchOptions> match;
  std::vector<std::string> own = args;
  if ((args.empty() || args[0] != "store") && IsMatchCommandLine(args)) {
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
