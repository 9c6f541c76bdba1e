/*
 * Plays a two-player match on two machines that exchange sticks, and reads the command line that
 * asks for it. RunNetDuel connects, shakes hands, then repeats pump and runStep: pump moves
 * packets between the peer and the lockstep, and runStep feeds both sides' sticks for one step to
 * the engine and submits this side's next one. State hashes taken along the way show whether the
 * two matches still agree. At the end it saves a replay, reports one JSON line and turns the way
 * the match ended into an exit code.
 */
#include "duel/net/NetDuel.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "duel/match/DuelCommandLine.h"
#include "duel/match/Replay.h"
#include "duel/net/Lockstep.h"
#include "duel/net/NetComputerPlayer.h"
#include "duel/net/NetDuelScreen.h"
#include "duel/net/NetDuelStatistics.h"
#include "platform/core/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/driver/DriverModule.h"
#include "platform/input/Input.h"
#include "platform/physics/StateHash.h"
#include "platform/store/DataFolder.h"
#include "platform/store/KeyValueStore.h"
#include "screens/gameplay/UIGamePlayManager.h"
#include "session/Manager.h"

namespace {

constexpr double kHostWaitSeconds = 120;
constexpr double kJoinWaitSeconds = 5;
// A window says the other machine is late only once a stall is long enough to notice.
constexpr double kLateSeconds = 0.3;

double Seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Takes the text only if the number uses up the whole of it: "50" passes, "50ms", " 50" and an
// empty text do not. With a double it takes fractions too.
template <typename T>
bool WholeNumber(const std::string& text, T& out) {
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size() && !text.empty();
}

// Read as an int first, so 70000 is refused by the range instead of wrapping to 4464; port keeps
// its value on failure.
bool PortNumber(const std::string& text, uint16_t& port) {
  int n = 0;
  if (!WholeNumber(text, n) || n < 1 || n > 65535) return false;
  port = static_cast<uint16_t>(n);
  return true;
}

const char* kNetFlags[] = {"--host", "--join", "--net-delay", "--net-jitter", "--net-loss"};

bool NetFlag(const std::string& a) {
  return std::find(std::begin(kNetFlags), std::end(kNetFlags), a) != std::end(kNetFlags);
}

}  // namespace

std::optional<NetDuelOptions>& RequestedNetDuel() {
  static std::optional<NetDuelOptions> requested;
  return requested;
}

bool IsNetDuelCommandLine(const std::vector<std::string>& args) {
  return std::find(args.begin(), args.end(), "--host") != args.end() ||
         std::find(args.begin(), args.end(), "--join") != args.end();
}

// Sorts the arguments in one pass: the network's own flags are read here, the match's are
// collected for ParseMatchOptions, and the remainder goes to rest in order. The first problem ends
// the pass with an error and no options.
NetDuelParse ParseNetDuelOptions(const std::vector<std::string>& args) {
  NetDuelParse result;
  NetDuelOptions o;
  bool hosting = false, joining = false;
  std::vector<std::string> match;  // the match's own flags, checked by the match's parser
  auto fail = [&](std::string message) {
    result.options.reset();
    result.error = std::move(message);
    return result;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--mode") return fail("a network duel is always a two-player match: leave out --mode");
    if (a == "--ai-level" || a == "--map" || a == "--weapons" || a == "--character") {
      match.push_back(a);
      if (i + 1 < args.size()) match.push_back(args[++i]);
      continue;
    }
    if (!NetFlag(a)) {
      result.rest.push_back(a);
      continue;
    }
    if (a == "--host") {
      hosting = true;
      // The port is optional: a next argument that starts with a dash is left for the next turn,
      // and anything else must be a port.
      if (i + 1 < args.size() && !args[i + 1].starts_with("-") && !PortNumber(args[++i], o.port))
        return fail("--host takes a port from 1 to 65535, not '" + args[i] + "'");
      continue;
    }
    if (i + 1 >= args.size()) return fail(a + " needs a value");
    const std::string& v = args[++i];
    if (a == "--join") {
      joining = true;
      // The last colon splits off the port, so the address may hold colons itself: a:b:47320 gives
      // a:b and 47320.
      size_t colon = v.rfind(':');
      if (colon == std::string::npos || colon == 0 || !PortNumber(v.substr(colon + 1), o.port))
        return fail("--join needs ADDRESS:PORT, e.g. 192.168.1.20:" + std::to_string(NetDuelOptions::kDefaultPort) +
                    ", not '" + v + "'");
      o.address = v.substr(0, colon);
    } else if (a == "--net-delay" || a == "--net-jitter") {
      int ms = 0;
      if (!WholeNumber(v, ms) || ms < 0 || ms > 2000)
        return fail(a + " needs milliseconds from 0 to 2000, not '" + v + "'");
      (a == "--net-delay" ? o.conditions.delayMs : o.conditions.jitterMs) = ms;
    } else if (a == "--net-loss") {
      double percent = 0;
      // Written as a negated range so that "nan", which parses as a double, is refused as well.
      if (!WholeNumber(v, percent) || !(percent >= 0 && percent <= 100))
        return fail("--net-loss needs a percentage from 0 to 100, not '" + v + "'");
      o.conditions.loss = percent / 100;
    }
  }
  if (hosting == joining) return fail("a network duel needs either --host [PORT] or --join ADDRESS:PORT");
  o.host = hosting;
  if (o.conditions.jitterMs > o.conditions.delayMs)
    return fail("--net-jitter cannot be more than --net-delay (a packet cannot leave before it is sent)");
  if (!match.empty()) {
    match.insert(match.begin(), {"--mode", "twoplayer"});
    MatchParse parsed = ParseMatchOptions(match);
    if (!parsed.options) return fail(parsed.error);
    if (!parsed.options->character.empty()) return fail("--character is not for network duels yet");
    bool levelGiven = std::find(match.begin(), match.end(), "--ai-level") != match.end();
    // Copied only when the flag was given, because a level being present is what makes RunNetDuel
    // hand the fighter to the computer.
    if (levelGiven) o.aiLevel = parsed.options->aiLevel;
    o.map = parsed.options->map;
    o.weaponB = parsed.options->weaponB;
    o.weaponR = parsed.options->weaponR;
  }
  result.options = o;
  return result;
}

uint64_t ContentChecksum() {
  namespace fs = std::filesystem;
  const fs::path& root = eng::Content::Search().root;
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(it->path());
  // A folder is walked in no fixed order, and the hash depends on order, so the two machines have
  // to sort alike.
  std::sort(files.begin(), files.end());
  // FNV-1a over each file's relative name and bytes, in name order.
  uint64_t h = 1469598103934665603ull;
  auto mix = [&](const char* data, size_t n) {
    for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<uint8_t>(data[i])) * 1099511628211ull;
  };
  std::vector<char> buffer(1 << 16);
  for (const fs::path& f : files) {
    std::string name = fs::relative(f, root, ec).generic_string();
    // The extra byte is the name's closing zero, which marks where the name ends: without it, name
    // ab with content c would hash like name a with content bc.
    mix(name.data(), name.size() + 1);
    std::ifstream in(f, std::ios::binary);
    // The last read usually comes up short and fails, yet gcount tells how much it got: 70000
    // bytes arrive as 65536, then 4464.
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0)
      mix(buffer.data(), static_cast<size_t>(in.gcount()));
  }
  return h;
}

namespace {

// Both machines start from the same blank saved data and settings, as a replay does, so nothing
// but the two sticks can make their matches differ.
Replay BlankStart(uint64_t seed, const MatchOptions& options) {
  Replay start;
  start.seed = seed;
  start.options = options;
  start.settings = {{"offline", "true"}, {"ads_auto_close_seconds", "1"}};
  return start;
}

const char* EndName(Lockstep::End end) {
  switch (end) {
    case Lockstep::End::None:
    case Lockstep::End::Finished:
      return "finished";
    case Lockstep::End::Refused:
      return "refused";
    case Lockstep::End::Disconnected:
    case Lockstep::End::PeerLeft:
      return "disconnected";
    case Lockstep::End::Desync:
      return "desync";
  }
  return "finished";
}

int ExitCode(Lockstep::End end) {
  switch (end) {
    case Lockstep::End::None:
    case Lockstep::End::Finished:
      return 0;
    case Lockstep::End::Refused:
      return 3;
    case Lockstep::End::Disconnected:
    case Lockstep::End::PeerLeft:
      return 4;
    case Lockstep::End::Desync:
      return 5;
  }
  return 0;
}

// The match ran on blank saved data; the player's own record counts it afterwards.
void CountInPlayerRecord(int rounds) {
  std::string message;
  std::unique_ptr<eng::KeyValueStore> store = eng::KeyValueStore::Open(eng::DataFolder::Root() / "store.db", message);
  if (!message.empty()) eng::Log::Warn("{}", message);
  if (!store) return;
  std::string problem;
  if (!NetDuelStatistics::Count(*store, rounds, problem))
    eng::Log::Warn("network duel: {}: only the count of matches moved", problem);
  // Saved even after a failed Count, which has moved the count of matches before it reads the
  // player record.
  if (!store->Save()) eng::Log::Warn("network duel: the match could not be counted in the saved data");
}

}  // namespace

std::string NetDuelScriptProblem(const std::vector<eng::DriverCommand>& script, const std::string& file) {
  using K = eng::DriverCommand::Kind;
  for (const eng::DriverCommand& c : script) {
    // What is not listed is allowed, so a new kind of command that acts on one machine's match has
    // to be added here.
    bool oneSided = c.kind == K::Press || c.kind == K::Tap || c.kind == K::TapWorld || c.kind == K::Key ||
                    (c.kind == K::Stick && c.rightStick);
    if (oneSided)
      return fmt::format(
          "{}:{}: a network duel's script may wait, steer the left stick, expect, take screenshots and quit; "
          "presses, taps, keys and the right stick would change this machine's match only",
          file, c.line);
  }
  return "";
}

int RunNetDuel(const NetDuelOptions& options, const NetDuelRun& run, std::ostream& out) {
  MatchOptions match;
  match.mode = GameMode::TwoPlayer;
  match.map = options.map;
  match.weaponB = options.weaponB;
  match.weaponR = options.weaponR;
  int side = options.host ? 0 : 1;

  eng::NetPeer peer;
  std::string error;
  if (!(options.host ? peer.Host(options.port, error) : peer.Join(options.address, options.port, error))) {
    std::cerr << "skirmora: network duel: " << error << "\n";
    return 1;
  }
  peer.SetConditions(options.conditions, run.seed * 31 + side);

  BlankStart(run.seed, match).RestoreStoreAndSettings();
  eng::Engine engine({.seed = run.seed, .headless = run.headless});
  run.install(engine);
  Replay recording = Replay::Begin(run.seed, true, match);
  run.startServices(engine);
  // The script's stick goes over the wire like a player's, so both machines see it.
  StickInput scripted;
  // The driver's sink writes into scripted by reference and runStep submits its latest value, so a
  // script's stick holds until the sink is called again.
  eng::Driver* driver = nullptr;
  if (!run.script.empty())
    driver = eng::InstallDriver(engine, {.outputFolder = ".", .stickSink = [&scripted](eng::Vec2 stick) {
                                           scripted = NetComputerPlayer::Quantise(stick);
                                         }});
  std::optional<NetDuelScreen> screen;
  if (!run.headless) screen.emplace(engine);
  // The window's close, or the back key: this player leaves.
  auto leaving = [&] {
    return engine.quitRequested() || (screen && screen->BackPressed()) || (run.interrupted && *run.interrupted);
  };
  // Ends a duel that did not get going; the caller still returns the exit code. A player who is
  // already leaving is not made to wait for the line, and windowClosed is read after Linger
  // because the window may close during it.
  auto fail = [&](const std::string& line) {
    std::cerr << "skirmora: network duel: " << line << "\n";
    if (screen && !leaving()) screen->Linger(line);
    if (run.windowClosed) *run.windowClosed = engine.quitRequested();
    engine.Shutdown();
  };

  Lockstep lockstep({.side = side,
                     .game = std::string(Replay::kGame),
                     .contentChecksum = ContentChecksum(),
                     .seed = run.seed,
                     .map = static_cast<uint8_t>(match.map),
                     .weaponB = static_cast<uint8_t>(match.weaponB),
                     .weaponR = static_cast<uint8_t>(match.weaponR)});

  // Connecting: the host waits for someone to join, the joiner for the host to answer.
  double waitStart = Seconds();
  double waitLimit = options.host ? kHostWaitSeconds : kJoinWaitSeconds;
  std::string waiting = options.host ? fmt::format("Waiting on port {} for the other machine", options.port)
                                     : fmt::format("Joining {}:{}", options.address, options.port);
  if (options.host) eng::Log::Info("network duel: {}", waiting);
  if (screen) screen->Say(waiting);
  while (!peer.connected() && Seconds() - waitStart < waitLimit && !leaving()) {
    peer.Service(screen ? 1 : 10);
    if (screen) screen->Idle();
  }
  // Leaving is told apart from a timeout, with its own message and exit code 1 instead of 4; a
  // connection made just before leaving goes on to the handshake.
  if (!peer.connected() && leaving()) {
    fail("you left before the match began");
    return 1;
  }
  if (!peer.connected()) {
    fail(fmt::format(
        "{} within {:.0f} s",
        options.host ? "nobody joined" : "no answer from " + options.address + ":" + std::to_string(options.port),
        waitLimit));
    return 4;
  }

  // One turn of the network. Received packets go in before the check for a closed connection, so
  // what the other side sent last is still handed over, and outgoing ones are taken after Tick, so
  // what this turn produced leaves in the same turn.
  auto pump = [&](int waitMs) {
    peer.Service(waitMs);
    for (const std::vector<uint8_t>& packet : peer.TakeReceived()) lockstep.Receive(packet, Seconds());
    if (peer.disconnected())
      lockstep.Finish(Lockstep::End::Disconnected, "the other machine closed the connection", "");
    lockstep.Tick(Seconds());
    for (Lockstep::Outgoing& o : lockstep.TakeOutgoing()) peer.Send(o.bytes, o.reliable);
  };
  lockstep.Start(Seconds());
  while (lockstep.state() == Lockstep::State::Handshake) {
    pump(screen ? 1 : 5);
    if (screen) screen->Idle();
    if (screen && leaving())
      lockstep.Finish(Lockstep::End::PeerLeft, "you left the match", "the other player left the match");
  }
  if (lockstep.state() == Lockstep::State::Ended) {
    // The refusal reaches the other machine before this one leaves.
    peer.Close();
    fail(lockstep.message());
    return ExitCode(lockstep.end());
  }
  if (screen) screen->Say("");
  eng::Log::Info("network duel: the match begins");

  eng::Input* input = eng::Input::Get();
  if (input) input->Record(&recording.tape);
  UIGamePlayManager::offerFreeVipWeapon = false;
  // Its time is the match's: it starts with the first step on both machines alike.
  if (driver) driver->Start(run.script, run.scriptFile);
  StartMatch(match);
  Manager* session = Manager::Instance();
  std::optional<NetComputerPlayer> computer;
  if (options.aiLevel) computer.emplace(side, *options.aiLevel, run.seed);

  // The number of steps already run, which is also the index of the next step to run.
  uint32_t step = 0;
  int delays[Lockstep::kMaxDelay + 1] = {};
  double playStart = Seconds();
  // Later sticks are submitted at the end of runStep, so the first has to come from here: without
  // it this side would have submitted nothing for the loop to start on.
  lockstep.Submit({}, 0);
  bool over = false;
  // One step with both sides' sticks; false once the match is over.
  auto runStep = [&](StickInput local) {
    // Both fighters' sticks as the first two gamepads, the two-player mode's own controls, so the
    // match records and plays back as any other.
    if (input) {
      // Even this side's own stick comes from the lockstep and not from local, so both machines
      // apply the same pair at the same step.
      input->InjectGamepadStick(0, 0, NetComputerPlayer::Stick(lockstep.Input(0, step)));
      input->InjectGamepadStick(1, 0, NetComputerPlayer::Stick(lockstep.Input(1, step)));
    }
    // A window steps as a headless run does, so both machines agree whichever shows the match.
    if (screen)
      engine.FrameAsRecorded(Lockstep::kStepSeconds, 1, engine.time.unscaledTime + Lockstep::kStepSeconds);
    else
      engine.FrameHeadless();
    ++step;
    // The rate is the match's own: the first step loads the arena.
    if (step == 1) playStart = Seconds();
    delays[lockstep.delay()] += 1;
    over = session->playerBo >= 2 || session->enemyBo >= 2 || (run.maxSteps && step >= uint32_t(*run.maxSteps));
    // The last step is hashed wherever it falls, since the end below waits for the other side to
    // agree on exactly that step.
    if (step % Lockstep::kHashEvery == 0 || over) lockstep.StepHash(step, eng::StateHash(engine));
    // The computer comes before a script and a script before the devices. The stick is submitted
    // after the step, so the computer decides from the state it left.
    if (!over) lockstep.Submit(computer ? computer->Decide(engine) : driver ? scripted : local, step);
    return !over;
  };
  double lateSince = Seconds();
  while (lockstep.state() == Lockstep::State::Playing) {
    pump(0);
    if (screen) {
      if (leaving()) {
        lockstep.Finish(Lockstep::End::PeerLeft, "you left the match", "the other player left the match");
        break;
      }
      StickInput local = screen->LocalStick();
      // The steps the clock allows and both sides' sticks are here for; only the last is drawn.
      int ready = 0;
      // Counted before running so the last step is known in advance: with 3 steps due and sticks
      // here for 2, ready is 2 and the second is drawn.
      for (int due = screen->StepsDue(); ready < due && lockstep.Ready(step + ready);) ++ready;
      int ran = 0;
      while (ran < ready) {
        // Pays for one step of clock time; steps that could not run stay due for the next turn.
        screen->Stepped();
        screen->DrawNextStep(++ran == ready);
        if (!runStep(local)) break;
      }
      // A match that ends partway through the batch leaves drawing off, and the frames shown while
      // waiting need it on.
      screen->DrawNextStep(true);
      if (over) break;
      // Time counts as late only while a stick is missing; when just the clock holds the next step
      // back, the timer starts afresh.
      if (ran > 0 || lockstep.Ready(step)) lateSince = Seconds();
      screen->Say(Seconds() - lateSince > kLateSeconds ? "Waiting for the other machine..." : "");
      if (ran == 0)
        screen->Idle();
      else
        screen->Pace();
      continue;
    }
    // A script's quit leaves the match as a window's close does.
    if (leaving()) {
      lockstep.Finish(Lockstep::End::PeerLeft, "you left the match", "the other player left the match");
      break;
    }
    if (!lockstep.Ready(step)) {
      pump(1);
      continue;
    }
    if (!runStep({})) break;
  }
  // Taken before the wait for the last hash, so that wait does not lower the steps per second.
  double playSeconds = Seconds() - playStart;
  // The end: both machines reach it on the same step; each waits for the other's hash of it.
  if (over) {
    while (lockstep.state() == Lockstep::State::Playing && !lockstep.PeerAgreed(step)) {
      pump(2);
      if (screen) screen->Idle();
    }
    if (lockstep.PeerAgreed(step)) lockstep.Finish(Lockstep::End::Finished, "", "the match is over");
  }
  // A last turn sends what Finish left to go out before the connection closes.
  pump(0);
  peer.Close();
  // The input holds a pointer into recording, which is saved next and ends with this function.
  if (input) input->Record(nullptr);

  uint64_t hash = eng::StateHash(engine);
  // Once both agreed on the last step the match counts as finished, even if the connection dropped
  // right afterwards.
  Lockstep::End end = over && lockstep.PeerAgreed(step) ? Lockstep::End::Finished : lockstep.end();
  std::string replay;
  if (!recording.tape.frames.empty()) {
    recording.endHash = hash;
    replay = recording.Save();
  }
  if (end != Lockstep::End::Finished) {
    std::cerr << "skirmora: network duel: " << lockstep.message() << "\n";
    if (!replay.empty())
      std::cerr << "skirmora: this side's replay: " << (eng::DataFolder::Root() / replay).string() << "\n";
  }
  int counted = 0, median = 0;
  for (int d = 0; d <= Lockstep::kMaxDelay; ++d) counted += delays[d];
  // The median is the first delay at which half the steps or more are covered: with 10 steps at 2,
  // 30 at 3 and 5 at 4, twice 10 is below 45 but twice 40 is not, so it is 3.
  for (int d = 0, seen = 0; d <= Lockstep::kMaxDelay; ++d)
    if ((seen += delays[d]) * 2 >= counted && counted > 0) {
      median = d;
      break;
    }
  std::string winner = session->playerBo >= 2 ? "p1" : session->enemyBo >= 2 ? "p2" : "none";
  if (end == Lockstep::End::Finished && winner != "none") CountInPlayerRecord(session->curBo);
  nlohmann::json report{{"side", options.host ? "host" : "join"},
                        {"end", EndName(end)},
                        {"winner", winner},
                        {"steps", step},
                        {"endHash", fmt::format("{:016x}", hash)},
                        {"medianInputDelay", median},
                        {"roundTripMs", std::lround(lockstep.roundTrip() * 1000)},
                        {"stepsPerSecond", playSeconds > 0 ? std::round(step / playSeconds) : 0},
                        {"refusedPackets", lockstep.refusedPackets()},
                        {"replay", replay.empty() ? "" : (eng::DataFolder::Root() / replay).string()}};
  bool scriptFailed = driver && driver->exitCode() != 0;
  if (driver) report["script"] = scriptFailed ? "failed" : "ok";
  out << nlohmann::json{{"netDuel", report}}.dump() << "\n" << std::flush;
  if (screen) {
    std::string line = end != Lockstep::End::Finished ? lockstep.message()
                       : winner == "none"             ? "the match is over"
                                                      : "the match is over: player " + winner.substr(1) + " wins";
    if (!leaving()) screen->Linger(line);
  }
  if (run.windowClosed) *run.windowClosed = engine.quitRequested();
  engine.Shutdown();
  // A failed script shows as 6 only after a finished match; otherwise the way it ended decides the
  // code.
  return end == Lockstep::End::Finished && scriptFailed ? 6 : ExitCode(end);
}
