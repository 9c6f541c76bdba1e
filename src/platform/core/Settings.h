#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>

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

  bool Has(const std::string& key) const;
  std::string GetString(const std::string& key, const std::string& def = "") const;
  int GetInt(const std::string& key, int def) const;
  float GetFloat(const std::string& key, float def) const;
  bool GetBool(const std::string& key, bool def) const;

  // $XDG_CONFIG_HOME/skirmora/settings.json, else ~/.config/skirmora/settings.json.
  static std::filesystem::path DefaultFile();

 private:
  std::optional<std::string> Find(const std::string& key) const;
  std::map<std::string, std::string> values_;
};

}  // namespace eng
