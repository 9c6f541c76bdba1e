/*
 * Keeps settings as text by key and parses them on each typed read, falling back to the caller's
 * default when a key is missing or its text doesn't parse. The file, overrides and Set all write
 * the same map, where the last write wins, so overrides must be applied after the file is loaded
 * to beat it. Changing the values also raises revision_.
 */
#include "platform/core/Settings.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace eng {

Settings& Settings::Main() {
  static Settings settings;
  return settings;
}

std::filesystem::path Settings::DefaultFile() {
  // An empty variable counts as unset; without HOME either, the path is relative to the working
  // directory.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "skirmora" / "settings.json";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / ".config" / "skirmora" / "settings.json";
}

bool Settings::LoadFile(const std::filesystem::path& file, std::string& message) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return true;  // no settings file is the normal case
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions turned off, a syntax error yields a discarded value, tested below.
  nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    message = "settings file " + file.string() + " is not a JSON object; using defaults";
    return false;
  }
  ++revision_;
  for (auto& [key, value] : doc.items()) {
    if (value.is_string()) {
      values_[key] = value.get<std::string>();
    } else if (value.is_boolean()) {
      values_[key] = value.get<bool>() ? "true" : "false";
    } else if (value.is_number()) {
      // Stored as JSON text, so 1.5 reads back through GetFloat, while GetInt returns its default.
      values_[key] = value.dump();
    } else {
      // Only this entry is skipped; the others still load, and a later bad entry replaces the
      // message.
      message = "settings file " + file.string() + ": '" + key + "' must be a string, number or boolean; ignored";
    }
  }
  return message.empty();
}

bool Settings::ApplyOverride(const std::string& assignment) {
  auto eq = assignment.find('=');
  // Splits at the first '=': "a=b=c" sets a to "b=c", "a=" stores empty text, and "=x" is refused.
  if (eq == std::string::npos || eq == 0) return false;
  values_[assignment.substr(0, eq)] = assignment.substr(eq + 1);
  ++revision_;
  return true;
}

void Settings::Set(const std::string& key, const std::string& value) {
  values_[key] = value;
  ++revision_;
}
void Settings::Clear() {
  values_.clear();
  ++revision_;
}
bool Settings::Has(std::string_view key) const {
  return values_.find(key) != values_.end();
}

const std::string* Settings::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

std::string Settings::GetString(std::string_view key, const std::string& def) const {
  const std::string* v = Find(key);
  return v ? *v : def;
}

int Settings::GetInt(std::string_view key, int def) const {
  const std::string* v = Find(key);
  if (!v) return def;
  int out = 0;
  auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), out);
  // The whole text must be a number in int range, so "12px" gives the default.
  return ec == std::errc() && p == v->data() + v->size() ? out : def;
}

float Settings::GetFloat(std::string_view key, float def) const {
  const std::string* v = Find(key);
  // Empty text needs its own test: strtof would stop at its end, pass the check below and return
  // 0.
  if (!v || v->empty()) return def;
  char* end = nullptr;
  float out = std::strtof(v->c_str(), &end);
  return end == v->c_str() + v->size() ? out : def;
}

bool Settings::GetBool(std::string_view key, bool def) const {
  const std::string* v = Find(key);
  if (!v) return def;
  if (*v == "true" || *v == "1" || *v == "yes" || *v == "on") return true;
  if (*v == "false" || *v == "0" || *v == "no" || *v == "off") return false;
  return def;
}

}  // namespace eng
