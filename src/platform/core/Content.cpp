/*
 * Finds the game's content folder and serves files from it as text or parsed JSON. The first use
 * of Root runs the search and stores the result in the same override that SetRoot writes, so later
 * calls skip the search. Parsed JSON stays in a cache keyed by relative path, until SetRoot
 * empties it and raises the generation.
 */
#include "platform/core/Content.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/ContentError.h"

namespace eng {

namespace {
std::filesystem::path& RootOverride() {
  static std::filesystem::path root;
  return root;
}

// A content folder is recognised by a file every build of the game has.
bool IsContentFolder(const std::filesystem::path& dir) {
  std::error_code ec;
  return std::filesystem::is_regular_file(dir / "settings.json", ec);
}

std::map<std::string, nlohmann::json>& Cache() {
  static std::map<std::string, nlohmann::json> cache;
  return cache;
}

uint64_t cacheGeneration = 0;
}  // namespace

ContentSearch Content::SearchFrom(const std::filesystem::path& executable, const char* environment) {
  ContentSearch search;
  auto consider = [&](std::filesystem::path dir, const char* how) {
    // The first folder that qualifies wins; later candidates are still listed in tried, but cannot
    // replace it.
    if (search.root.empty() && IsContentFolder(dir)) {
      search.root = dir.lexically_normal();
      search.how = how;
    }
    search.tried.push_back(dir.lexically_normal().string() + " (" + how + ")");
  };
  if (!executable.empty()) {
    consider(executable.parent_path() / "content", "beside the executable");
    consider(executable.parent_path() / SKIRMORA_BIN_TO_DATA, "under the install prefix");
  }
  // A variable that is set but empty counts as not set.
  if (environment && *environment)
    consider(environment, "SKIRMORA_CONTENT");
  else
    search.tried.push_back("SKIRMORA_CONTENT (not set)");
  return search;
}

std::string ContentSearch::Missing() const {
  std::string text = "not found; looked in ";
  for (size_t i = 0; i < tried.size(); ++i) text += (i ? ", " : "") + tried[i];
  return text;
}

const ContentSearch& Content::Search() {
  static const ContentSearch search = [] {
    std::error_code ec;
    // A failed link read yields an empty path, which skips both executable-relative places and
    // leaves the environment variable.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return SearchFrom(ec ? std::filesystem::path() : exe, std::getenv("SKIRMORA_CONTENT"));
  }();
  return search;
}

std::filesystem::path Content::Root() {
  if (!RootOverride().empty()) return RootOverride();
  const ContentSearch& search = Search();
  if (search.root.empty()) throw ContentError("game content", "", search.Missing());
  RootOverride() = search.root;
  return RootOverride();
}

void Content::SetRoot(std::filesystem::path root) {
  RootOverride() = std::move(root);
  // This ends the life of references handed out by Json and JsonEntry; holders notice by comparing
  // Generation.
  Cache().clear();
  ++cacheGeneration;
}

bool Content::Exists(const std::string& relative) {
  return std::filesystem::exists(PathOf(relative));
}

std::string Content::Text(const std::string& relative) {
  std::ifstream in(PathOf(relative), std::ios::binary);
  if (!in) throw ContentError(PathOf(relative).string(), "", "file is missing or unreadable");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

uint64_t Content::Generation() {
  return cacheGeneration;
}

const nlohmann::json& Content::Json(const std::string& relative) {
  return JsonEntry(relative).second;
}

const std::pair<const std::string, nlohmann::json>& Content::JsonEntry(const std::string& relative) {
  auto it = Cache().find(relative);
  if (it != Cache().end()) return *it;
  std::string text = Text(relative);
  try {
    // Map entries stay put when others are added, so the returned reference outlives later loads.
    // A parse that throws adds no entry.
    return *Cache().emplace(relative, nlohmann::json::parse(text)).first;
  } catch (const nlohmann::json::parse_error& e) {
    throw ContentError(PathOf(relative).string(), "", std::string("valid JSON (") + e.what() + ")");
  }
}

}  // namespace eng
