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

std::filesystem::path Discover() {
  if (const char* env = std::getenv("SKIRMORA_CONTENT"); env && *env) return env;
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    auto installed = exe.parent_path().parent_path() / "share" / "skirmora" / "content";
    if (std::filesystem::is_directory(installed, ec)) return installed;
  }
  return SKIRMORA_CONTENT_DIR;
}

std::map<std::string, nlohmann::json>& Cache() {
  static std::map<std::string, nlohmann::json> cache;
  return cache;
}
}  // namespace

std::filesystem::path Content::Root() {
  if (RootOverride().empty()) RootOverride() = Discover();
  return RootOverride();
}

void Content::SetRoot(std::filesystem::path root) {
  RootOverride() = std::move(root);
  Cache().clear();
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

const nlohmann::json& Content::Json(const std::string& relative) {
  auto it = Cache().find(relative);
  if (it != Cache().end()) return it->second;
  std::string text = Text(relative);
  try {
    return Cache().emplace(relative, nlohmann::json::parse(text)).first->second;
  } catch (const nlohmann::json::parse_error& e) {
    throw ContentError(PathOf(relative).string(), "", std::string("valid JSON (") + e.what() + ")");
  }
}

}  // namespace eng
