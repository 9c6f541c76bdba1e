#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "session/GameMode.h"

// A match started straight from the command line:
//   --mode quickplay|twoplayer [--ai-level N] [--map N] [--weapons P1,P2] [--character ID]
namespace eng {
class Engine;
}

struct MatchOptions {
  GameMode mode = GameMode::QuickPlay;
  int aiLevel = 5;
  int map = 21;  // 21 = random
  int weaponB = 0, weaponR = 0;
  std::string character;  // empty: the saved one
};

// Computer-against-computer matches, headless:
//   sim --matches N --p1 LEVEL --p2 LEVEL [--map N|random] [--weapons P1,P2] [--seed S]
//   sim --round-robin [--matches N] [--p1 LEVEL --p2 LEVEL] [--map N|random] [--field A,B,...] [--seed S]
struct SimOptions {
  bool roundRobin = false;  // every playable weapon against every other; `matches` per pairing and side
  int matches = 1;
  int p1Level = 5, p2Level = 5;
  int map = 21;
  int weaponB = 0, weaponR = 0;
  std::vector<int> field;  // --field: the round robin's weapons; empty means every playable one
  uint64_t seed = 1;
};

// Parsing never exits; `error` says what was wrong with which flag.
struct MatchParse {
  std::optional<MatchOptions> options;
  std::vector<std::string> rest;  // the arguments that are not the match's, in order
  std::string error;
};
struct SimParse {
  std::optional<SimOptions> options;
  std::string error;
};

// True when the arguments ask for a direct match (they contain --mode or another match flag).
bool IsMatchCommandLine(const std::vector<std::string>& args);
// args without the program name. Takes the match's flags out and leaves the others in `rest`
// for the app's own parser; the match flags without --mode are an error.
MatchParse ParseMatchOptions(const std::vector<std::string>& args);
// args after "sim"; every other flag is an error.
SimParse ParseSimOptions(const std::vector<std::string>& args);

// Sets up the session and the duel controller for the match and loads "GamePlay" in the running engine.
void StartMatch(const MatchOptions& options);
// Plays the matches headless in an engine of its own; prints one JSON line per match and a summary,
// or for a round robin the win-rate matrix as JSON and as a table.
// Returns the process exit code.
// `install` puts the game's systems, components and scenes into the sim's own engine.
int RunSim(const SimOptions& options, std::ostream& out, const std::function<void(eng::Engine&)>& install);
