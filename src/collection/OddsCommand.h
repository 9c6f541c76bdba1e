#pragma once
#include <ostream>
#include <string>
#include <vector>

// `skirmora odds slot|chest [--draws N] [--seed S] [--video]`: draws N outcomes with the screens' own
// draw code, touching no saved data, and prints each outcome's observed share beside its stated odds.
// Returns the process exit code (2 for bad arguments).
int RunOddsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
