#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace eng {

// Where a node of template data sits, for error messages. Building a scene names no place unless a
// node is bad, so the file name and the path inside it ("$.children[2].components[0]") are made
// only when an error is reported.
struct TemplateSite {
  std::string_view file;        // a content path, or the caller's own name for data in memory
  bool contentPath = false;     // file is relative to the content folder
  const char* rootLabel = "$";  // how the path starts: "$", or "" inside a template another includes
  const nlohmann::json* fileRoot = nullptr;
  const nlohmann::json* node = nullptr;

  TemplateSite At(const nlohmann::json& other) const {
    TemplateSite s = *this;
    s.node = &other;
    return s;
  }
  std::string File() const;
  std::string Where() const;
};

}  // namespace eng
