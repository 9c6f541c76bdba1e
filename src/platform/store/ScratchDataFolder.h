#pragma once

#include <filesystem>

namespace eng {

// Points the data folder at a fresh private folder (mkdtemp) for as long as it lives, then removes
// that folder and puts the old root back: runs that must never touch the player's data (the sim,
// replay playback, benchmarks) still have a folder to write their files into.
class ScratchDataFolder {
 public:
  ScratchDataFolder();
  ~ScratchDataFolder();
  ScratchDataFolder(const ScratchDataFolder&) = delete;
  ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;

  // False when no folder could be made; the data folder is then left as it was.
  bool ok() const { return !path_.empty(); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

}  // namespace eng
