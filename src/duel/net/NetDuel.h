#pragma once
#include <csignal>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/driver/DriverCommand.h"
#include "platform/net/NetPeer.h"

namespace eng {
class Engine;
}

// A duel between two machines that run the same match and exchange only their sticks:
//   --host [PORT] | --join ADDRESS:PORT, with [--ai-level N] [--map N] [--weapons P1,P2]
//   [--net-delay MS] [--net-jitter MS] [--net-loss PERCENT]
struct NetDuelOptions {
  static constexpr uint16_t kDefaultPort = 47320;

  bool host = true;
  std::string address;  // the host's, when joining
  uint16_t port = kDefaultPort;
  std::optional<int> aiLevel;  // a computer steers this machine's fighter
  int map = 21;
  int weaponB = 0, weaponR = 0;
  eng::NetConditions conditions;
};

struct NetDuelParse {
  std::optional<NetDuelOptions> options;
  std::vector<std::string> rest;  // the arguments that are not the network duel's, in order
  std::string error;
};

// How the app runs the match: the seed both machines agreed on, a step limit, and the app's own
// set-up of an engine (systems, components and scenes; then the services).
struct NetDuelRun {
  uint64_t seed = 1;
  std::optional<int> maxSteps;
  // Windowed: this machine's own devices steer its fighter and the match is drawn as it plays.
  bool headless = true;
  // Set when the player closed the window, so the app ends rather than going back to its menu.
  bool* windowClosed = nullptr;
  // Set by the app's signal handler (Ctrl-C, a kill): this player leaves and the other is told.
  const volatile std::sig_atomic_t* interrupted = nullptr;
  std::function<void(eng::Engine&)> install, startServices;
  // A script (see NetDuelScriptProblem) steers this machine's fighter instead of its devices.
  std::vector<eng::DriverCommand> script;
  std::string scriptFile;
};

// The duel the menu's popup asked for; the app plays it once the menu's run has ended.
std::optional<NetDuelOptions>& RequestedNetDuel();

bool IsNetDuelCommandLine(const std::vector<std::string>& args);
NetDuelParse ParseNetDuelOptions(const std::vector<std::string>& args);
// Connects, plays the match and prints one JSON line of its result. Exit codes: 0 the
// match was played to its end, 1 it could not start, 3 refused, 4 disconnected, 5 out of step,
// 6 played to its end but the script's expectations failed.
int RunNetDuel(const NetDuelOptions& options, const NetDuelRun& run, std::ostream& out);
// Why a script cannot steer a network duel ("file:line: ..."), or empty. Both machines must see the
// same match, so a script may wait, steer the left stick, expect, take screenshots and leave, but
// nothing that presses the screen or keys of one machine only.
std::string NetDuelScriptProblem(const std::vector<eng::DriverCommand>& script, const std::string& file);
// A fingerprint of every file of the game's content, so two machines can tell they play the same.
uint64_t ContentChecksum();
