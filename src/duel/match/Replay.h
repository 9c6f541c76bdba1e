#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "duel/match/DuelCommandLine.h"
#include "platform/input/InputTape.h"
#include "platform/store/KeyValueStore.h"

// A recorded match: what it needs to start exactly as it did (seed, match options, the saved
// values and the settings that steer play), its input stream frame by frame, and the state hash it
// ended on. Written to the data folder's replays/ (the newest kKept are kept) and played back
// with --replay.
class Replay {
 public:
  static constexpr int kFormat = 1;
  // The version of play: a replay plays back exactly only on the same rules and content, so bump it
  // whenever a change alters how a match plays out.
  static constexpr std::string_view kGame = "skirmora play 3";
  static constexpr int kKept = 20;
  static constexpr const char* kFolder = "replays";

  uint64_t seed = 1;
  bool headless = true;
  MatchOptions options;
  bool wholeGame = false;              // recorded from the splash (a launch of the game), not from a match's start
  std::vector<eng::StoreEntry> store;  // ints, floats and the saved records
  std::vector<std::pair<std::string, std::string>> settings;  // the settings that steer play
  eng::InputTape tape;
  std::optional<uint64_t> endHash;

  // The start of a recording: the seed and options, and the store and settings as they are now,
  // before the session reads them. Personal text in the store (names, the social login id) is left out.
  static Replay Begin(uint64_t seed, bool headless, const MatchOptions& options);
  // Puts the recorded store and settings in place of the player's: a fresh in-memory store (the
  // player's saved data is never touched) and the player's settings without any that steer play.
  void RestoreStoreAndSettings() const;

  std::string ToText() const;
  // Refuses text that is not a replay of this version with a message saying why.
  static std::optional<Replay> Parse(std::string_view text, std::string& error);
  // Reads a replay file; a missing, unreadable, damaged or foreign file gives nullopt and a message.
  static std::optional<Replay> Load(const std::string& file, std::string& error);
  // Writes it to replays/ of the data folder and drops the oldest beyond kKept. The file's name
  // relative to the data folder, or empty when it could not be written (logged).
  std::string Save() const;
  // The match files of replays/, oldest first.
  static std::vector<std::string> Recorded();
};
