#include "platform/store/ScratchDataFolder.h"

#include <cstdlib>
#include <string>

#include "platform/core/Log.h"
#include "platform/store/DataFolder.h"

namespace eng {

ScratchDataFolder::ScratchDataFolder() : previous_(DataFolder::Root()) {
  std::error_code ec;
  // A folder of its own, made fresh, so no other user's file can stand in for it.
  std::string pattern = (std::filesystem::temp_directory_path(ec) / "skirmora-scratch-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    Log::Error("no scratch data folder could be made in {}", pattern);
    return;
  }
  path_ = pattern;
  DataFolder::SetRoot(path_);
}

ScratchDataFolder::~ScratchDataFolder() {
  if (path_.empty()) return;
  DataFolder::SetRoot(previous_);
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace eng
