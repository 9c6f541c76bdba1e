/*
 * Turns relative names into paths under one root folder and hands the actual reading and writing
 * to AtomicFile. Each operation on a name goes through PathOf first, so the name check sits in one
 * place. The root is shared by the whole process, guarded by a mutex, and worked out on first use
 * unless SetRoot came earlier.
 */
#include "platform/store/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>

#include "platform/store/AtomicFile.h"
#include "platform/store/StoreLog.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

std::mutex rootMutex;
std::optional<fs::path> rootOverride;

// Why a name is refused, or empty when it is fine. '\\' counts as a separator too, so a name that
// would climb out on Windows is refused everywhere.
std::string_view Refusal(std::string_view name) {
  if (name.empty()) return "it is empty";
  if (name.find('\0') != std::string_view::npos) return "it contains a NUL character";
  if (name.front() == '/' || name.front() == '\\') return "it is an absolute path";
  size_t start = 0;
  // Compares whole parts, so "a/../b" is refused while "a..b" passes. The <= allows for the empty
  // part after a trailing separator.
  while (start <= name.size()) {
    size_t end = name.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = name.size();
    if (name.substr(start, end - start) == "..") return "it contains a '..' part";
    start = end + 1;
  }
  return {};
}

}  // namespace

fs::path DataFolder::DefaultRoot() {
  // The XDG base directory rules make a relative $XDG_DATA_HOME invalid: it must be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return fs::path(xdg) / "skirmora";
  const char* home = std::getenv("HOME");
  // An unset or relative HOME falls back to the user database.
  if (!home || home[0] != '/') {
    const passwd* user = ::getpwuid(::getuid());
    home = user ? user->pw_dir : nullptr;
  }
  if (!home || home[0] != '/') {
    StoreLog("no home folder is known; using ./skirmora-data as the data folder");
    return fs::current_path() / "skirmora-data";
  }
  return fs::path(home) / ".local" / "share" / "skirmora";
}

fs::path DataFolder::Root() {
  std::lock_guard lock(rootMutex);
  // The default is kept once computed, so later changes to the environment have no effect. The
  // path is returned by value because SetRoot may replace it at any time.
  if (!rootOverride) rootOverride = DefaultRoot();
  return *rootOverride;
}

void DataFolder::SetRoot(fs::path root) {
  std::lock_guard lock(rootMutex);
  rootOverride = std::move(root);
}

std::optional<fs::path> DataFolder::PathOf(std::string_view relativeName) {
  if (std::string_view why = Refusal(relativeName); !why.empty()) {
    StoreLog("refusing data file name '" + std::string(relativeName) + "': " + std::string(why));
    return std::nullopt;
  }
  // The name must have passed Refusal: joining an absolute path with / would drop the root
  // altogether.
  return Root() / fs::path(relativeName);
}

std::optional<std::vector<uint8_t>> DataFolder::ReadBytes(std::string_view relativeName) {
  auto path = PathOf(relativeName);
  if (!path) return std::nullopt;
  return ReadFileBytes(*path);
}

bool DataFolder::WriteBytes(std::string_view relativeName, std::span<const uint8_t> bytes) {
  auto path = PathOf(relativeName);
  return path && WriteFileAtomic(*path, bytes);
}

bool DataFolder::Exists(std::string_view relativeName) {
  auto path = PathOf(relativeName);
  std::error_code ec;
  return path && fs::exists(*path, ec);
}

bool DataFolder::Remove(std::string_view relativeName) {
  auto path = PathOf(relativeName);
  if (!path) return false;
  std::error_code ec;
  // A missing file gives false without setting ec, so only real errors are logged.
  bool removed = fs::remove(*path, ec);
  if (ec) StoreLog("cannot remove " + path->string() + ": " + ec.message());
  return removed;
}

}  // namespace eng
