#pragma once
#include <string>
#include <vector>

namespace skirmora {

// The whole program for the arguments after the program name; returns the process exit code.
int Main(const std::vector<std::string>& args);

}  // namespace skirmora
