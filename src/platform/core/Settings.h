#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace eng {

// One settings file (JSON object of key -> string, number or boolean) in the user's config folder,
// with command-line overrides on top. Values are kept as text and converted on read.
class Settings {
 public:
  static Settings& Main();

  // Loads the file if it exists; returns false with a message when it exists but is unreadable.
  bool LoadFile(const std::filesystem::path& file, std::string& message);
  // "key=value" from --set; false when there is no '=' or the key is empty.
  bool ApplyOverride(const std::string& assignment);
  void Set(const std::string& key, const std::string& value);
  void Clear();

  // Reads look keys up without making strings of them: timers ask every second.
  bool Has(std::string_view key) const;
  std::string GetString(std::string_view key, const std::string& def = "") const;
  int GetInt(std::string_view key, int def) const;
  float GetFloat(std::string_view key, float def) const;
  bool GetBool(std::string_view key, bool def) const;

  // Grows with every change, so a reader that checks each frame can skip the look-up while it stays.
  uint64_t revision() const { return revision_; }

  // $XDG_CONFIG_HOME/skirmora/settings.json, else ~/.config/skirmora/settings.json.
  static std::filesystem::path DefaultFile();

 private:
  const std::string* Find(std::string_view key) const;
  std::map<std::string, std::string, std::less<>> values_;
  uint64_t revision_ = 0;
};

}  // namespace eng
