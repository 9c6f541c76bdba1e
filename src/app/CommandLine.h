#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace skirmora {

// Everything the command line can ask for. Parsing never exits; the caller prints `error` and
// leaves with code 2.
struct CommandLine {
  enum class Command { Play, Help, Store };

  Command command = Command::Play;
  bool headless = false;  // --headless given (a missing display also runs headless)
  std::optional<uint64_t> seed;
  std::string dataDir;
  std::vector<std::string> settings;  // "key=value" from --set, in order
  std::string scene;
  std::string script;
  std::string screenshot;
  std::optional<int> frames;
  std::string replay;             // --replay FILE: play a recorded match back
  bool bare = false;              // no options at all: a machine without a display shows the demo
  std::vector<std::string> rest;  // arguments of a sub-command (store ...)
  std::string error;
  std::vector<std::string> warnings;  // worth telling, not worth stopping for (an unknown --set key)

  static CommandLine Parse(const std::vector<std::string>& args);
  static std::string HelpText();
};

}  // namespace skirmora
