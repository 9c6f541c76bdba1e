#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One keyed text table: the base table, the language's table loaded over it, and the composite
// texts built from both. Lookups convert the positional placeholders %1$s .. %20$d to {0} .. {19}.
class StringResourceManager {
 public:
  using Entries = std::vector<std::pair<std::string, std::string>>;

  // Loads "Strings/strings" (code empty) or "Strings/strings-<code>" from content; a code with a
  // region ("zh-rTW") falls back to its language. False when no such table exists; throws
  // ContentError naming the file and line when the table is damaged.
  bool LoadStrings(const std::string& langIsoCode, bool loadComposites = true);
  void ClearStrings();
  const std::vector<std::string>& GetStringKeys() const { return stringKeys; }
  bool ContainsString(const std::string& key) const { return strings.count(key) != 0; }

  // A missing key reads "[key]" and is logged once.
  std::string GetString(const std::string& key) const;
  std::string GetString(const std::string& key, const std::vector<std::string>& args) const;
  template <typename... A>
  std::string GetString(const std::string& key, const A&... args) const {
    return GetString(key, std::vector<std::string>{ToText(args)...});
  }

  // The empty code first, then every language code that has a table.
  const std::vector<std::string>& GetProvidedIsoCodes();
  // The desktop's language from LC_ALL, LC_MESSAGES or LANG ("zh_TW.UTF-8" gives "zh-rTW").
  static std::string GetISOCodeFromSystemLanguage();
  // By English language name ("Chinese (traditional)" gives "zh-rTW"); anything else gives "en".
  static std::string GetISOCodeFromLanguage(std::string_view language);

  // One table's entries in file order, escapes decoded; empty with error "line N: ..." when damaged.
  static std::optional<Entries> ParseTable(std::string_view xml, std::string& error);
  // %N$x (N = 1..20) to {N-1}; other percent signs stay as they are.
  static std::string ConvertPlaceholders(std::string_view text);
  // Fills {0}, {1}, ... with the arguments; braces that name no argument stay as they are.
  static std::string Format(std::string_view text, const std::vector<std::string>& args);

  std::map<std::string, std::string> strings;
  std::vector<std::string> stringKeys;

 private:
  static std::string ToText(const std::string& s) { return s; }
  static std::string ToText(const char* s) { return s; }
  template <typename N>
  static std::string ToText(N n) {
    return std::to_string(n);
  }
  void LoadComposites();

  std::optional<std::vector<std::string>> providedIsoCodes_;
  mutable std::map<std::string, bool> reportedMissing_;
};
