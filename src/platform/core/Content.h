#pragma once
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace eng {

// Where the content folder was found, or every place looked at when it was found nowhere.
struct ContentSearch {
  std::filesystem::path root;      // empty when not found
  std::string how;                 // "beside the executable", "under the install prefix", "SKIRMORA_CONTENT"
  std::vector<std::string> tried;  // each place looked at, in order, with what it was

  std::string Missing() const;  // "not found; looked in ..." naming every place tried
};

// Read-only game data under content/. The folder is the one beside the executable in the build tree,
// else the install prefix's share/skirmora, else $SKIRMORA_CONTENT.
class Content {
 public:
  // Throws ContentError naming every place tried when the content is nowhere.
  static std::filesystem::path Root();
  static const ContentSearch& Search();
  static ContentSearch SearchFrom(const std::filesystem::path& executable, const char* environment);
  static void SetRoot(std::filesystem::path root);
  static std::filesystem::path PathOf(const std::string& relative) { return Root() / relative; }
  // Throws ContentError when missing or not valid JSON. Parsed files are cached.
  static const nlohmann::json& Json(const std::string& relative);
  // The same, with the cached copy of the path beside it: a name that lives as long as the data.
  static const std::pair<const std::string, nlohmann::json>& JsonEntry(const std::string& relative);
  static std::string Text(const std::string& relative);
  // Changes whenever the cache is emptied, so what was kept about its data can be dropped.
  static uint64_t Generation();
  static bool Exists(const std::string& relative);
};

}  // namespace eng
