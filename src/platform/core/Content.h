#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace eng {

// Read-only game data under content/. The folder is $SKIRMORA_CONTENT, else the one next to the
// executable (share/skirmora/content), else the source tree's.
class Content {
 public:
  static std::filesystem::path Root();
  static void SetRoot(std::filesystem::path root);
  static std::filesystem::path PathOf(const std::string& relative) { return Root() / relative; }
  // Throws ContentError when missing or not valid JSON. Parsed files are cached.
  static const nlohmann::json& Json(const std::string& relative);
  static std::string Text(const std::string& relative);
  static bool Exists(const std::string& relative);
};

}  // namespace eng
