#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace eng {

// The game's data folder: $XDG_DATA_HOME/skirmora, else ~/.local/share/skirmora, unless SetRoot
// (the command line's --data-dir) points elsewhere. Names are relative to it, use '/' between
// folders, and come from game code and saved data: absolute names and any ".." part are refused
// with a logged error, so nothing outside the folder is ever read or written.
class DataFolder {
 public:
  static std::filesystem::path DefaultRoot();
  static std::filesystem::path Root();
  static void SetRoot(std::filesystem::path root);

  // nullopt when the name is refused.
  static std::optional<std::filesystem::path> PathOf(std::string_view relativeName);
  // nullopt when the name is refused or the file cannot be read (a missing file is not logged).
  static std::optional<std::vector<uint8_t>> ReadBytes(std::string_view relativeName);
  // Replaces the file atomically, creating folders as needed: after a crash it holds the old bytes
  // or the new ones, never a mix.
  static bool WriteBytes(std::string_view relativeName, std::span<const uint8_t> bytes);
  static bool Exists(std::string_view relativeName);
  // True when a file was removed; false when there was none, or on error (logged).
  static bool Remove(std::string_view relativeName);
};

}  // namespace eng
