#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace eng {
class Engine;
}

// The computer plays survival runs headless:
//   sim --mode survival --p1 LEVEL [--runs N] [--seed S]
struct SurvivalSimOptions {
  int p1Level = 5;
  int runs = 1;
  uint64_t seed = 1;
};
struct SurvivalSimParse {
  std::optional<SurvivalSimOptions> options;
  std::string error;
};

// True when the sim's arguments ask for survival ("--mode survival").
bool IsSurvivalSim(const std::vector<std::string>& args);
// args after "sim"; every other flag is an error.
SurvivalSimParse ParseSurvivalSimOptions(const std::vector<std::string>& args);
// One JSON line per run (rounds reached, enemies felled, score, how it ended), then a summary.
int RunSurvivalSim(const SurvivalSimOptions& options, std::ostream& out,
                   const std::function<void(eng::Engine&)>& install);
