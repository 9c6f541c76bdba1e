#include "platform/core/TemplateSite.h"

#include "platform/core/Content.h"

namespace eng {

namespace {

// Appends the path from at down to target; false (and path as it was) when target is not below.
bool PathTo(const nlohmann::json& at, const nlohmann::json* target, std::string& path) {
  if (&at == target) return true;
  if (!at.is_object()) return false;
  for (const char* key : {"components", "children"}) {
    auto list = at.find(key);
    if (list == at.end() || !list->is_array()) continue;
    for (size_t i = 0; i < list->size(); ++i) {
      size_t mark = path.size();
      path += std::string(".") + key + "[" + std::to_string(i) + "]";
      if (PathTo((*list)[i], target, path)) return true;
      path.resize(mark);
    }
  }
  return false;
}

}  // namespace

std::string TemplateSite::File() const {
  return contentPath ? Content::PathOf(std::string(file)).string() : std::string(file);
}

std::string TemplateSite::Where() const {
  std::string path = rootLabel;
  if (fileRoot && node) PathTo(*fileRoot, node, path);
  return path;
}

}  // namespace eng
