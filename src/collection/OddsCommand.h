#pragma once
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

struct OddsOptions {
  bool slot = true;  // else the chest
  long long draws = 1'000'000;
  uint64_t seed = 1;
  bool video = false;
};
// args after "odds"; nullopt with `error` saying why when they are not a valid request.
std::optional<OddsOptions> ParseOddsOptions(const std::vector<std::string>& args, std::string& error);

// `skirmora odds slot|chest [--draws N] [--seed S] [--video]`: draws N outcomes with the screens' own
// draw code, touching no saved data, and prints each outcome's observed share beside its stated odds.
// Returns the process exit code (2 for bad arguments).
int RunOddsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
