/*
 * Turns a component's JSON entry into typed, range-checked values and object references. A look-up
 * goes through the FieldTable if the reader has one and through the JSON object otherwise. Raw and
 * Read note the address of each value they find, and CheckAllRead compares against those
 * addresses, so it belongs after the component's last read. The readers here assign out only once
 * a value has passed its checks, so an absent or bad field leaves it as it was.
 */
#include "platform/core/FieldReader.h"

#include <fmt/format.h>

#include <cmath>
#include <cstring>

namespace eng {

namespace {

bool InRange(float v, float min, float max) {
  return std::isfinite(v) && v >= min && v <= max;
}

}  // namespace

FieldTable::Key::Key(std::string_view name) : size(name.size()), head(0), tail(0) {
  // For 8 to 16 bytes the two words overlap or meet, so they cover the whole name: with 11 bytes,
  // head holds bytes 0-7 and tail 3-10. Longer names have a middle that neither sees, hence the
  // text comparison in Named.
  if (size >= 8) {
    std::memcpy(&head, name.data(), 8);
    std::memcpy(&tail, name.data() + size - 8, 8);
    return;
  }
  for (size_t i = 0; i < size; ++i) head |= uint64_t{static_cast<unsigned char>(name[i])} << (8 * i);
  tail = head;
}

FieldTable::FieldTable(const nlohmann::json& fields) {
  fields_.reserve(fields.size());
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    const std::string& name = it.key();
    // The field keeps a view of the name and a pointer to the value, both into the JSON, and
    // copies neither.
    fields_.emplace_back(Key(name), name, &*it);
    bits_ |= fields_.back().key.Bit();
  }
}

const FieldTable::Field* FieldTable::FindField(std::string_view name) const {
  Key key(name);
  // A clear bit proves the name absent; a set bit may belong to another name, so the scan still
  // decides.
  if (!(bits_ & key.Bit())) return nullptr;
  for (const Field& f : fields_)
    if (f.Named(key, name)) return &f;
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
  // A bad third point of "path" is reported as "path[2]".
  for (size_t i = 0; i < points.size(); ++i)
    if (!InRange(points[i].x, -limit, limit) || !InRange(points[i].y, -limit, limit))
      Fail(std::string(key) + "[" + std::to_string(i) + "]",
           fmt::format("expected coordinates from {} to {}, not {}", -limit, limit, (*Raw(key))[i].dump()));
  out = std::move(points);
  return true;
}

// An empty path finds nothing, while "/" alone gives the root and "." the component's own object.
GameObject* FieldReader::Resolve(const std::string& path) const {
  if (path.empty()) return nullptr;
  if (path[0] == '/') return root_.FindChild(std::string_view(path).substr(1));
  return self_.FindChild(path);
}

bool FieldReader::ReadObject(std::string_view key, Ref<GameObject>& out) {
  const nlohmann::json* j = Raw(key);
  if (!j) return false;
  // An explicit null clears the reference and counts as read, unlike an absent field, which keeps
  // the default.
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
  // Reading a field twice must not use up a second slot of the fixed array.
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

// Has does not mark a field, so one that was only tested for still fails here unless it is in
// ignored.
void FieldReader::CheckAllRead(std::initializer_list<std::string_view> ignored) const {
  if (table_) {
    for (const FieldTable::Field& f : table_->fields()) {
      if (WasRead(f.value)) continue;
      bool skip = false;
      for (std::string_view name : ignored) skip = skip || f.Named(FieldTable::Key(name), name);
      if (!skip) Fail(f.name, "unknown field");
    }
    return;
  }
  for (auto it = fields_.begin(); it != fields_.end(); ++it) {
    if (WasRead(&*it)) continue;
    bool skip = false;
    for (std::string_view name : ignored) skip = skip || it.key() == name;
    if (!skip) Fail(it.key(), "unknown field");
  }
}

}  // namespace eng
