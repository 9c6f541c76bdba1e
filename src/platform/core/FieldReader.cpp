#include "platform/core/FieldReader.h"

#include <fmt/format.h>

#include <cmath>

namespace eng {

namespace {

bool InRange(float v, float min, float max) {
  return std::isfinite(v) && v >= min && v <= max;
}

// FNV-1a: names are short, and a miss (a field left at its default) is the usual case.
uint64_t NameHash(std::string_view name) {
  uint64_t h = 14695981039346656037ull;
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h;
}

}  // namespace

FieldTable::FieldTable(const nlohmann::json& fields) {
  fields_.reserve(fields.size());
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    const std::string& name = it.key();
    fields_.push_back({NameHash(name), name, &*it});
  }
}

const nlohmann::json* FieldTable::Find(std::string_view key) const {
  uint64_t h = NameHash(key);
  for (const Field& f : fields_)
    if (f.hash == h && f.name == key) return f.value;
  return nullptr;
}

bool FieldReader::ReadNumber(std::string_view key, float& out, float min, float max) {
  const nlohmann::json* j = Raw(key);
  if (!j) return false;
  auto range = [&] { return fmt::format("a number from {} to {}", min, max); };
  if (!j->is_number()) Fail(key, "expected " + range());
  float v = j->get<float>();
  if (!InRange(v, min, max)) Fail(key, "expected " + range() + ", not " + j->dump());
  out = v;
  return true;
}

bool FieldReader::ReadPoint(std::string_view key, Vec2& out, float limit) {
  Vec2 v;
  if (!Read(key, v)) return false;
  if (!InRange(v.x, -limit, limit) || !InRange(v.y, -limit, limit))
    Fail(key, fmt::format("expected coordinates from {} to {}, not {}", -limit, limit, Raw(key)->dump()));
  out = v;
  return true;
}

bool FieldReader::ReadPoints(std::string_view key, std::vector<Vec2>& out, float limit) {
  std::vector<Vec2> points;
  if (!Read(key, points)) return false;
  for (size_t i = 0; i < points.size(); ++i)
    if (!InRange(points[i].x, -limit, limit) || !InRange(points[i].y, -limit, limit))
      Fail(std::string(key) + "[" + std::to_string(i) + "]",
           fmt::format("expected coordinates from {} to {}, not {}", -limit, limit, (*Raw(key))[i].dump()));
  out = std::move(points);
  return true;
}

GameObject* FieldReader::Resolve(const std::string& path) const {
  if (path.empty()) return nullptr;
  if (path[0] == '/') return root_.FindChild(std::string_view(path).substr(1));
  return self_.FindChild(path);
}

bool FieldReader::ReadObject(std::string_view key, Ref<GameObject>& out) {
  const nlohmann::json* j = Raw(key);
  if (!j) return false;
  if (j->is_null()) {
    out = nullptr;
    return true;
  }
  if (!j->is_string()) Fail(key, "expected an object path (string) or null");
  GameObject* o = Resolve(j->get_ref<const std::string&>());  // no copy of the path
  if (!o) Fail(key, "no object at path '" + j->get<std::string>() + "' from '" + self_.name() + "'");
  out = o;
  return true;
}

void FieldReader::MarkRead(const nlohmann::json* value) {
  if (WasRead(value)) return;
  if (readCount_ < read_.size())
    read_[readCount_++] = value;
  else
    readOverflow_.push_back(value);
}

bool FieldReader::WasRead(const nlohmann::json* value) const {
  for (size_t i = 0; i < readCount_; ++i)
    if (read_[i] == value) return true;
  for (const nlohmann::json* v : readOverflow_)
    if (v == value) return true;
  return false;
}

void FieldReader::CheckAllRead(std::initializer_list<std::string_view> ignored) const {
  auto check = [&](std::string_view name, const nlohmann::json* value) {
    if (WasRead(value)) return;
    for (std::string_view skip : ignored)
      if (name == skip) return;
    Fail(name, "unknown field");
  };
  if (table_)
    for (const FieldTable::Field& f : table_->fields()) check(f.name, f.value);
  else
    for (auto it = fields_.begin(); it != fields_.end(); ++it) check(it.key(), &*it);
}

}  // namespace eng
