#pragma once
#include <nlohmann/json.hpp>
#include <string>

// Reading the servers' JSON leniently: a key that is absent or of another type leaves the default.
namespace online_json {

// Texts longer than this are cut: nothing the screens show needs more, and a hostile reply gains nothing.
inline constexpr size_t kMaxText = 512;

inline void Read(const nlohmann::json& object, const char* key, std::string& out) {
  auto it = object.find(key);
  if (it != object.end() && it->is_string()) out = it->get_ref<const std::string&>().substr(0, kMaxText);
}

inline void Read(const nlohmann::json& object, const char* key, int& out) {
  auto it = object.find(key);
  if (it == object.end()) return;
  if (it->is_number_integer()) {
    auto v = it->get<int64_t>();
    if (v >= INT32_MIN && v <= INT32_MAX) out = static_cast<int>(v);
  } else if (it->is_number_unsigned()) {
    auto v = it->get<uint64_t>();
    if (v <= INT32_MAX) out = static_cast<int>(v);
  }
}

}  // namespace online_json
