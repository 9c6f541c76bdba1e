#include "app/App.h"

#include <fmt/format.h>

#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <utility>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "app/StorySim.h"
#include "collection/OddsCommand.h"
#include "duel/match/DuelCommandLine.h"
#include "duel/match/Replay.h"
#include "duel/net/NetDuel.h"
#include "platform/core/Content.h"
#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/driver/DriverModule.h"
#include "platform/driver/DriverScript.h"
#include "platform/input/Input.h"
#include "platform/physics/StateHash.h"
#include "platform/render/FrameLimiter.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/services/DesktopNotifications.h"
#include "platform/store/DataFolder.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/ScratchDataFolder.h"
#include "platform/store/StoreCommand.h"
#include "screens/gameplay/UIGamePlayManager.h"
#include "services/AdsManager.h"
#include "services/NotificationControl.h"
#include "services/RemoteConfigControl.h"
#include "services/TrackerController.h"
#include "session/Manager.h"
#include "survival/SurvivalSim.h"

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
  // The session first: the services make analytics ready on it as they start.
  Manager::Instance();
  services->AddComponent<RemoteConfigControl>();
  services->AddComponent<TrackerController>();
  services->AddComponent<AdsManager>();
  NotificationControl::GetInstance();
}

// Nothing runs without content: say every place it was looked for.
bool FoundContent() {
  const eng::ContentSearch& content = eng::Content::Search();
  if (content.root.empty()) std::cerr << "skirmora: game content " << content.Missing() << "\n";
  return !content.root.empty();
}

// The end of a played-back replay: its hash, and whether the recording ended on the same state.
int ReportReplay(const Replay& replay, size_t played, uint64_t hash) {
  std::cout << fmt::format("replay: {} of {} frames played; state hash {:016x}\n", played, replay.tape.frames.size(),
                           hash);
  if (played < replay.tape.frames.size() || !replay.endHash) return 0;
  if (*replay.endHash == hash) {
    std::cout << "replay: the recorded match ended on the same state\n";
    return 0;
  }
  std::cout << fmt::format("replay: the recorded match ended on {:016x}: this game plays it differently\n",
                           *replay.endHash);
  return 1;
}

int RunGame(const CommandLine& cl, const std::optional<MatchOptions>& match, const Replay* playback) {
  bool headless = cl.headless || !HasDisplay();
  if (!cl.headless && headless) eng::Log::Info("no display found: running headless");
  uint64_t seed = playback ? playback->seed : ChooseSeed(cl, headless);
  eng::Engine engine({.seed = seed, .headless = headless});
  InstallGame(engine, headless);
  // A match asked for on the command line (or a replay) starts at once; every other launch, headless
  // or scripted too, starts the game at the splash, unless a bare launch found no display: that one
  // shows the physics demo, which prints what happened.
  bool startsGame = playback ? playback->wholeGame : cl.scene.empty() && !match && !(headless && cl.bare);
  bool startsMatch = playback ? !playback->wholeGame : cl.scene.empty() && match;
  MatchOptions options = playback ? playback->options : match.value_or(MatchOptions{});
  // Every launch of the game or of a match is recorded from its start, with the saved values as the
  // session is about to read them, so every match played can be watched again.
  std::optional<Replay> recording;
  if ((startsMatch || startsGame) && !playback) {
    recording = Replay::Begin(seed, headless, options);
    recording->wholeGame = startsGame;
  }
  StartServices(engine);

  eng::Driver* driver = nullptr;
  if (!cl.script.empty()) {
    driver = eng::InstallDriver(engine, {.outputFolder = ".", .quitAtEnd = true, .stickSink = {}});
    if (!driver->LoadScript(cl.script)) return 2;
  }

  if (startsMatch) {
    // A match asked for on the command line plays at once, without the menu's free weapon offer.
    UIGamePlayManager::offerFreeVipWeapon = false;
    StartMatch(options);
  } else if (startsGame) {
    engine.LoadScene("Splash");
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
  std::signal(SIGHUP, OnQuitSignal);
  eng::FrameLimiter limiter(engine.time.targetFrameRate);
  double delta = 1.0 / engine.time.targetFrameRate;
  eng::RenderSystem* render = eng::RenderSystem::Get();
  int frames = 0;
  bool shotTaken = false;
  eng::Input* input = eng::Input::Get();
  if (input && playback) input->Play(&playback->tape);
  if (input && recording) input->Record(&recording->tape);
  size_t recorded = playback ? playback->tape.frames.size() : 0;
  while (!engine.quitRequested()) {
    if (quitSignal) engine.Quit();
    if (playback && (!input || input->playedFrames() >= recorded)) break;
    bool last = (cl.frames && frames + 1 >= *cl.frames) || (playback && input->playedFrames() + 1 >= recorded);
    if (last && !cl.screenshot.empty()) {
      render->RequestScreenshot(cl.screenshot);
      shotTaken = true;
    }
    if (playback) {
      // The recorded frame with its own length and clock; a window shows one recorded frame a frame.
      const eng::TapeFrame& f = playback->tape.frames[input->playedFrames()];
      engine.FrameAsRecorded(f.length, f.steps, f.realTime);
      if (!headless) limiter.Wait();
    } else if (headless) {
      engine.FrameHeadless();
    } else {
      engine.Frame(delta);
      delta = limiter.Wait();
    }
    ++frames;
    if (last) break;
  }
  size_t played = input && playback ? input->playedFrames() : 0;
  if (input) {
    input->Record(nullptr);
    input->Play(nullptr);
  }
  uint64_t hash = eng::StateHash(engine);
  int exitCode = 0;
  if (playback) exitCode = ReportReplay(*playback, played, hash);
  if (recording && !recording->tape.frames.empty()) {
    recording->endHash = hash;
    std::string name = recording->Save();
    if (!name.empty()) eng::Log::Info("match recorded: {}", (eng::DataFolder::Root() / name).string());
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
  return driver && driver->exitCode() != 0 ? driver->exitCode() : exitCode;
}

// Plays a recorded match with its own seed, saved values and settings, in a scratch data folder, so
// the player's saved data is never read for it nor written by it.
int PlayReplay(const CommandLine& cl) {
  std::string error;
  std::optional<Replay> replay = Replay::Load(cl.replay, error);
  if (!replay) {
    std::cerr << "skirmora: cannot play the replay " << cl.replay << ": " << error << "\n";
    return 2;
  }
  eng::ScratchDataFolder scratch;
  if (!scratch.ok()) {
    std::cerr << "skirmora: cannot play the replay: no scratch folder for it\n";
    return 1;
  }
  replay->RestoreStoreAndSettings();
  int code = 1;
  try {
    code = RunGame(cl, std::nullopt, &*replay);
  } catch (const eng::ContentError& e) {
    std::cerr << "skirmora: bad game content: " << e.what() << "\n";
  }
  return code;
}

}  // namespace

static int BadContent(const eng::ContentError& e);

// A duel against another machine: its own flags first, the app's (--headless, --seed, --data-dir,
// --set, --frames) after.
static int RunNetDuelCommand(const std::vector<std::string>& args) {
  NetDuelParse net = ParseNetDuelOptions(args);
  if (!net.options) {
    std::cerr << "skirmora: " << net.error << "\n";
    return 2;
  }
  CommandLine cl = CommandLine::Parse(net.rest);
  if (cl.error.empty() && cl.command != CommandLine::Command::Play) cl.error = "--host and --join start a match";
  if (cl.error.empty() && (!cl.replay.empty() || !cl.scene.empty() || !cl.screenshot.empty()))
    cl.error = "a network duel takes no --replay, --scene or --screenshot (a --script may take screenshots)";
  if (cl.error.empty() && !cl.script.empty() && net.options->aiLevel)
    cl.error = "one machine's fighter is steered by either --script or --ai-level, not both";
  if (!cl.error.empty()) {
    std::cerr << "skirmora: " << cl.error << "\n";
    return 2;
  }
  eng::DriverScript::Result script;
  if (!cl.script.empty()) {
    script = eng::DriverScript::Load(cl.script);
    if (script.ok()) script.error = NetDuelScriptProblem(script.commands, cl.script);
    if (!script.ok()) {
      std::cerr << "skirmora: " << script.error << "\n";
      return 2;
    }
  }
  LoadSettings(cl);
  if (!FoundContent()) return 1;
  bool headless = cl.headless || !HasDisplay();
  NetDuelRun run{.seed = ChooseSeed(cl, true),
                 .maxSteps = cl.frames,
                 .headless = headless,
                 .interrupted = &quitSignal,
                 .install = [headless](eng::Engine& engine) { InstallGame(engine, headless); },
                 .startServices = StartServices,
                 .script = std::move(script.commands),
                 .scriptFile = cl.script};
  std::signal(SIGTERM, OnQuitSignal);
  std::signal(SIGINT, OnQuitSignal);
  std::signal(SIGHUP, OnQuitSignal);
  try {
    return RunNetDuel(*net.options, run, std::cout);
  } catch (const eng::ContentError& e) {
    return BadContent(e);
  }
}

static int BadContent(const eng::ContentError& e) {
  std::cerr << "skirmora: bad game content: " << e.what() << "\n";
  return 1;
}

// `skirmora notify [--data-dir DIR] [--set KEY=VALUE]...`: shows the reminders that are due.
static int RunNotify(const std::vector<std::string>& args) {
  CommandLine cl = CommandLine::Parse(args);
  if (!cl.error.empty() || cl.command != CommandLine::Command::Play) {
    std::cerr << "skirmora: notify takes only --data-dir and --set" << (cl.error.empty() ? "" : ": " + cl.error)
              << "\n";
    return 2;
  }
  LoadSettings(cl);
  OpenStore();
  std::error_code ec;
  std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
  return eng::DesktopNotifications::RunNotifyCommand(eng::KeyValueStore::Main(), self.empty() ? "skirmora" : self,
                                                     std::cout);
}

// The duels asked for on the menu's "Network duel" popup: each one in the window once the menu's
// run has ended, then the game again from its start.
static int PlayRequestedNetDuels(const CommandLine& launch, int code) {
  // The game comes back as a plain launch: a script, a frame limit or a screenshot were the first run's.
  CommandLine cl = launch;
  cl.script.clear();
  cl.screenshot.clear();
  cl.frames.reset();
  while (RequestedNetDuel() && !quitSignal) {
    NetDuelOptions net = *std::exchange(RequestedNetDuel(), std::nullopt);
    bool headless = cl.headless || !HasDisplay();
    bool closed = false;
    NetDuelRun run{.seed = ChooseSeed(cl, true),
                   .maxSteps = std::nullopt,
                   .headless = headless,
                   .windowClosed = &closed,
                   .interrupted = &quitSignal,
                   .install = [headless](eng::Engine& engine) { InstallGame(engine, headless); },
                   .startServices = StartServices,
                   .script = {},
                   .scriptFile = {}};
    RunNetDuel(net, run, std::cout);
    if (closed) break;
    // The duel played on blank saved data and settings: the player's own come back.
    LoadSettings(cl);
    OpenStore();
    code = RunGame(cl, std::nullopt, nullptr);
  }
  return code;
}

static int RunApp(const CommandLine& cl, const std::optional<MatchOptions>& match) {
  if (cl.command == CommandLine::Command::Help) {
    std::cout << CommandLine::HelpText();
    return 0;
  }
  LoadSettings(cl);
  if (cl.command == CommandLine::Command::Store)
    return eng::RunStoreCommand(cl.rest, eng::DataFolder::Root() / "store.db", std::cout, std::cerr);
  if (!FoundContent()) return 1;
  if (!cl.replay.empty()) return PlayReplay(cl);
  OpenStore();
  try {
    return PlayRequestedNetDuels(cl, RunGame(cl, match, nullptr));
  } catch (const eng::ContentError& e) {
    return BadContent(e);
  }
}

int Main(const std::vector<std::string>& args) {
  if (!args.empty() && args[0] == "sim" && IsStorySim({args.begin() + 1, args.end()})) {
    StorySimParse story = ParseStorySimOptions({args.begin() + 1, args.end()});
    if (!story.options) {
      std::cerr << "skirmora: " << story.error << "\n";
      return 2;
    }
    try {
      return RunStorySim(*story.options, std::cout);
    } catch (const eng::ContentError& e) {
      return BadContent(e);
    }
  }
  if (!args.empty() && args[0] == "odds") return RunOddsCommand({args.begin() + 1, args.end()}, std::cout, std::cerr);
  if (!args.empty() && args[0] == "notify") return RunNotify({args.begin() + 1, args.end()});
  if (!args.empty() && args[0] == "sim" && IsSurvivalSim({args.begin() + 1, args.end()})) {
    SurvivalSimParse sim = ParseSurvivalSimOptions({args.begin() + 1, args.end()});
    if (!sim.options) {
      std::cerr << "skirmora: " << sim.error << "\n";
      return 2;
    }
    try {
      return RunSurvivalSim(*sim.options, std::cout, [](eng::Engine& engine) { InstallGame(engine, true); });
    } catch (const eng::ContentError& e) {
      return BadContent(e);
    }
  }
  if (!args.empty() && args[0] == "sim") {
    SimParse sim = ParseSimOptions({args.begin() + 1, args.end()});
    if (!sim.options) {
      std::cerr << "skirmora: " << sim.error << "\n";
      return 2;
    }
    if (!FoundContent()) return 1;
    try {
      return RunSim(*sim.options, std::cout, [](eng::Engine& engine) { InstallGame(engine, true); });
    } catch (const eng::ContentError& e) {
      return BadContent(e);
    }
  }
  if ((args.empty() || args[0] != "store") && IsNetDuelCommandLine(args)) return RunNetDuelCommand(args);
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
  commandLine.bare = args.empty();
  if (!commandLine.error.empty()) {
    std::cerr << "skirmora: " << commandLine.error << "\n";
    return 2;
  }
  if (!commandLine.replay.empty() && (match || !commandLine.scene.empty() || !commandLine.script.empty())) {
    std::cerr << "skirmora: --replay plays a recorded match as it was: it takes no --mode, --scene or --script\n";
    return 2;
  }
  return RunApp(commandLine, match);
}

}  // namespace skirmora
