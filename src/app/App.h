#pragma once
#include "app/CommandLine.h"

namespace skirmora {

// Runs the game (or a sub-command) for a parsed command line; returns the process exit code.
int RunApp(const CommandLine& commandLine);

}  // namespace skirmora
