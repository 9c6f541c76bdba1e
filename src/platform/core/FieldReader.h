#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/ContentError.h"
#include "platform/core/GameObject.h"
#include "platform/core/JsonTypes.h"
#include "platform/core/Ref.h"
#include "platform/core/TemplateSite.h"

namespace eng {

// A component entry's fields, found once: each name with its length and first and last eight
// bytes, which decide a name of up to 16 bytes outright, so a look-up compares a few words in one
// array and walks no JSON map. Template builds keep one per entry of the content cache.
class FieldTable {
 public:
  struct Key {
    uint64_t size, head, tail;
    explicit Key(std::string_view name);
    bool operator==(const Key&) const = default;
    // One of 64 bits, from the whole key: a table marks those of its names, so most misses end
    // there without reading the fields.
    uint64_t Bit() const { return uint64_t{1} << (((head ^ tail) * 0x9E3779B97F4A7C15ull + size) >> 58); }
  };
  struct Field {
    Field(Key k, std::string_view n, const nlohmann::json* v) : key(k), name(n), value(v) {}
    Key key;
    std::string_view name;
    const nlohmann::json* value;
    bool Named(const Key& k, std::string_view n) const { return key == k && (k.size <= 16 || name == n); }

    // What the value was read as on an earlier build (a number, a point, a sprite found by name),
    // kept for the next: small plain values only, and only once read without error.
    template <typename T>
    static constexpr bool kKeepable = std::is_trivially_copyable_v<T> && sizeof(T) <= 16 && alignof(T) <= 8;
    template <typename T>
    bool Recall(T& out) const {
      static_assert(kKeepable<T>);
      if (keptAs != &kKind<T>) return false;
      std::memcpy(&out, kept, sizeof(T));
      return true;
    }
    template <typename T>
    void Keep(const T& v) const {
      static_assert(kKeepable<T>);
      std::memcpy(kept, &v, sizeof(T));
      keptAs = &kKind<T>;
    }

   private:
    template <typename T>
    static constexpr char kKind = 0;  // its address tells the types apart
    mutable const void* keptAs = nullptr;
    alignas(8) mutable unsigned char kept[16] = {};
  };
  // fields must be an object and outlive the table.
  explicit FieldTable(const nlohmann::json& fields);
  const Field* FindField(std::string_view name) const;
  const nlohmann::json* Find(std::string_view name) const {
    const Field* f = FindField(name);
    return f ? f->value : nullptr;
  }
  const std::vector<Field>& fields() const { return fields_; }

 private:
  std::vector<Field> fields_;
  uint64_t bits_ = 0;  // Key::Bit of each name
};

// Gives a component its template fields. Absent fields keep the component's defaults; a field of
// the wrong type, a reference that resolves to nothing, or a field no component read is a ContentError.
// References are object paths relative to the component's object ("..", "a/b"); a leading "/" starts
// at the template's root.
class FieldReader {
 public:
  // site is the component's entry in its template (fields itself).
  // table, when given, is fields found once (see FieldTable).
  FieldReader(const nlohmann::json& fields, GameObject& self, GameObject& root, const TemplateSite& site,
              const FieldTable* table = nullptr)
      : fields_(fields), self_(self), root_(root), site_(site), table_(table) {}

  bool Has(std::string_view key) const { return Lookup(key) != nullptr; }
  const nlohmann::json* Raw(std::string_view key) {
    const nlohmann::json* value = Lookup(key);
    if (value) MarkRead(value);
    return value;
  }

  template <typename T>
  bool Read(std::string_view key, T& out) {
    if constexpr (FieldTable::Field::kKeepable<T>) {
      if (table_) {
        const FieldTable::Field* f = table_->FindField(key);
        if (!f) return false;
        MarkRead(f->value);
        if (!f->Recall(out)) {
          out = Convert<T>(key, *f->value);
          f->Keep(out);
        }
        return true;
      }
    }
    const nlohmann::json* j = Raw(key);
    if (!j) return false;
    out = Convert<T>(key, *j);
    return true;
  }
  // What a reader made of a field on an earlier build of the same content (a sprite found by its
  // name, say), so it need not look again; false when it has not been kept or the data is not cached.
  template <typename T>
  bool Recall(std::string_view key, T& out) const {
    const FieldTable::Field* f = table_ ? table_->FindField(key) : nullptr;
    return f && f->Recall(out);
  }
  template <typename T>
  void Keep(std::string_view key, const T& value) const {
    if (const FieldTable::Field* f = table_ ? table_->FindField(key) : nullptr) f->Keep(value);
  }

  // Numbers with a range: NaN, infinities (a JSON number past a float's range reads as one) and
  // values outside [min, max] stop start-up, naming the value as written.
  bool ReadNumber(std::string_view key, float& out, float min, float max);
  // A point [x, y], or a list of them, with each coordinate within [-limit, limit].
  bool ReadPoint(std::string_view key, Vec2& out, float limit);
  bool ReadPoints(std::string_view key, std::vector<Vec2>& out, float limit);

  bool ReadObject(std::string_view key, Ref<GameObject>& out);
  template <typename C>
  bool ReadComponent(std::string_view key, Ref<C>& out) {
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
  [[noreturn]] void Fail(std::string_view key, const std::string& expected) const {
    throw ContentError(site_.File(), site_.Where() + "." + std::string(key), expected);
  }
  // Throws when a field was never read: catches misspelt field names in content.
  void CheckAllRead(std::initializer_list<std::string_view> ignored) const;

 private:
  template <typename T>
  T Convert(std::string_view key, const nlohmann::json& j) const {
    try {
      return j.get<T>();
    } catch (const nlohmann::json::exception& e) {
      Fail(key, e.what());
    }
  }
  const nlohmann::json* Lookup(std::string_view key) const {
    if (table_) return table_->Find(key);
    auto it = fields_.find(key);
    return it == fields_.end() ? nullptr : &*it;
  }
  void MarkRead(const nlohmann::json* value);
  bool WasRead(const nlohmann::json* value) const;

  const nlohmann::json& fields_;
  GameObject& self_;
  GameObject& root_;
  const TemplateSite& site_;
  const FieldTable* table_;
  // The values read so far; a component reads few, so the heap is only for a long list.
  std::array<const nlohmann::json*, 32> read_{};
  size_t readCount_ = 0;
  std::vector<const nlohmann::json*> readOverflow_;
};

}  // namespace eng
