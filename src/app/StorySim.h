#pragma once
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// The story campaign played headless with the computer as the player:
//   sim --mode story --p1 LEVEL [--seed S] [--data-dir DIR]
// On a fresh record in memory unless --data-dir names the data folder whose records it plays on.
struct StorySimOptions {
  int p1Level = 5;
  uint64_t seed = 1;
  std::string dataDir;
};

struct StorySimParse {
  std::optional<StorySimOptions> options;
  std::string error;
};

// True when the sim's arguments (after "sim") ask for the story campaign.
bool IsStorySim(const std::vector<std::string>& args);
StorySimParse ParseStorySimOptions(const std::vector<std::string>& args);
// Prints one JSON line per level played and a summary; returns the process exit code.
int RunStorySim(const StorySimOptions& options, std::ostream& out);
