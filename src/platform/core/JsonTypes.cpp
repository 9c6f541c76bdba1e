/*
 * Converts points and colours between JSON and the engine's types. nlohmann's get<T>() and
 * assignment find these overloads by argument type, and malformed input throws the library's own
 * type_error, so a caller catching json::exception handles it like any other bad value.
 */
#include "platform/core/JsonTypes.h"

#include <cstdlib>
#include <string>

namespace eng {

namespace {
[[noreturn]] void Bad(const char* what) {
  throw nlohmann::json::type_error::create(302, what, nullptr);
}
}  // namespace

void from_json(const nlohmann::json& j, Vec2& v) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) Bad("expected a point [x, y]");
  v = {j[0].get<float>(), j[1].get<float>()};
}

void to_json(nlohmann::json& j, const Vec2& v) {
  j = nlohmann::json::array({v.x, v.y});
}

void from_json(const nlohmann::json& j, Color& c) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') Bad("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    char* end = nullptr;
    unsigned long v = std::strtoul(s.c_str() + 1, &end, 16);
    if (*end != '\0') Bad("expected hexadecimal digits in a colour");
    // Six digits gain an opaque alpha, so both lengths unpack alike: "#FF8000" becomes 0xFF8000FF,
    // giving 1, 0.502, 0, 1.
    if (s.size() == 7) v = (v << 8) | 0xFF;
    c = {((v >> 24) & 255) / 255.0f, ((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f};
    return;
  }
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) Bad("expected a colour [r, g, b] or [r, g, b, a]");
  for (auto& e : j)
    if (!e.is_number()) Bad("expected numbers in a colour");
  // Array channels are taken as given, without clamping to 0..1; a missing alpha means opaque.
  c = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
}

void to_json(nlohmann::json& j, const Color& c) {
  j = nlohmann::json::array({c.r, c.g, c.b, c.a});
}

}  // namespace eng
