#include "platform/core/FieldReader.h"

namespace eng {

GameObject* FieldReader::Resolve(const std::string& path) const {
  if (path.empty()) return nullptr;
  if (path[0] == '/') return root_.FindChild(std::string_view(path).substr(1));
  return self_.FindChild(path);
}

bool FieldReader::ReadObject(const std::string& key, Ref<GameObject>& out) {
  const nlohmann::json* j = Raw(key);
  if (!j) return false;
  if (j->is_null()) {
    out = nullptr;
    return true;
  }
  if (!j->is_string()) Fail(key, "expected an object path (string) or null");
  GameObject* o = Resolve(j->get<std::string>());
  if (!o) Fail(key, "no object at path '" + j->get<std::string>() + "' from '" + self_.name() + "'");
  out = o;
  return true;
}

void FieldReader::CheckAllRead(const std::set<std::string>& ignored) const {
  for (auto& [key, value] : fields_.items())
    if (!read_.count(key) && !ignored.count(key)) Fail(key, "unknown field");
}

}  // namespace eng
