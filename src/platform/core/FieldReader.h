#pragma once
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/core/ContentError.h"
#include "platform/core/GameObject.h"
#include "platform/core/JsonTypes.h"
#include "platform/core/Ref.h"

namespace eng {

// Gives a component its template fields. Absent fields keep the component's defaults; a field of
// the wrong type, a reference that resolves to nothing, or a field no component read is a ContentError.
// References are object paths relative to the component's object ("..", "a/b"); a leading "/" starts
// at the template's root.
class FieldReader {
 public:
  FieldReader(const nlohmann::json& fields, GameObject& self, GameObject& root, std::string file, std::string where)
      : fields_(fields), self_(self), root_(root), file_(std::move(file)), where_(std::move(where)) {}

  bool Has(const std::string& key) const { return fields_.contains(key); }
  const nlohmann::json* Raw(const std::string& key) {
    if (!fields_.contains(key)) return nullptr;
    read_.insert(key);
    return &fields_[key];
  }

  template <typename T>
  bool Read(const std::string& key, T& out) {
    const nlohmann::json* j = Raw(key);
    if (!j) return false;
    try {
      out = j->get<T>();
    } catch (const nlohmann::json::exception& e) {
      Fail(key, e.what());
    }
    return true;
  }

  // Numbers with a range: NaN, infinities (a JSON number past a float's range reads as one) and
  // values outside [min, max] stop start-up, naming the value as written.
  bool ReadNumber(const std::string& key, float& out, float min, float max);
  // A point [x, y], or a list of them, with each coordinate within [-limit, limit].
  bool ReadPoint(const std::string& key, Vec2& out, float limit);
  bool ReadPoints(const std::string& key, std::vector<Vec2>& out, float limit);

  bool ReadObject(const std::string& key, Ref<GameObject>& out);
  template <typename C>
  bool ReadComponent(const std::string& key, Ref<C>& out) {
    Ref<GameObject> o;
    if (!ReadObject(key, o)) return false;
    if (!o) {
      out = nullptr;
      return true;
    }
    C* c = o->GetComponent<C>();
    if (!c) Fail(key, "the object '" + o->name() + "' has no component of the needed type");
    out = c;
    return true;
  }

  GameObject& self() const { return self_; }
  GameObject* Resolve(const std::string& path) const;
  [[noreturn]] void Fail(const std::string& key, const std::string& expected) const {
    throw ContentError(file_, where_ + "." + key, expected);
  }
  // Throws when a field was never read: catches misspelt field names in content.
  void CheckAllRead(const std::set<std::string>& ignored) const;

 private:
  const nlohmann::json& fields_;
  GameObject& self_;
  GameObject& root_;
  std::string file_;
  std::string where_;
  std::set<std::string> read_;
};

}  // namespace eng
