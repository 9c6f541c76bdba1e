#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reads stored records leniently: an absent member keeps its default silently, a member of the wrong
// type or out of range keeps its default and is described in `problems`, unknown members are ignored.
class RecordReader {
 public:
  RecordReader(const nlohmann::json& object, std::string where, std::vector<std::string>& problems)
      : object_(object), where_(std::move(where)), problems_(problems) {}

  // nullopt (with "<record>: <reason>" added to `problems`) unless the text is one JSON object of
  // modest depth.
  static std::optional<nlohmann::json> ParseObject(std::string_view text, const std::string& record,
                                                   std::vector<std::string>& problems);

  void Int(const char* name, int& out);
  void Bool(const char* name, bool& out);
  void String(const char* name, std::string& out);
  void IntList(const char* name, std::vector<int>& out);
  // Each entry of an array of objects is read by `read`; an entry that is not an object stays default
  // so later entries keep their positions.
  template <typename T, typename F>
  void ObjectList(const char* name, std::vector<T>& out, F read) {
    const nlohmann::json* array = Array(name);
    if (!array) return;
    out.assign(array->size(), T{});
    for (size_t i = 0; i < array->size(); ++i) {
      std::string where = Where(name) + "[" + std::to_string(i) + "]";
      if (!(*array)[i].is_object()) {
        Problem(where, "is not an object");
        continue;
      }
      RecordReader entry((*array)[i], where, problems_);
      read(entry, out[i]);
    }
  }
  // A nested object member read by `read`.
  template <typename T, typename F>
  void Object(const char* name, T& out, F read) {
    const nlohmann::json* member = Member(name);
    if (!member) return;
    if (!member->is_object()) return Problem(Where(name), "is not an object");
    RecordReader inner(*member, Where(name), problems_);
    read(inner, out);
  }

 private:
  const nlohmann::json* Member(const char* name) const;
  const nlohmann::json* Array(const char* name);
  std::string Where(const char* name) const { return where_ + "." + name; }
  void Problem(const std::string& where, const char* what);
  static std::optional<int> AsInt(const nlohmann::json& value);

  const nlohmann::json& object_;
  std::string where_;
  std::vector<std::string>& problems_;
};
