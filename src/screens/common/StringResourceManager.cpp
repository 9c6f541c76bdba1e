/*
 * Reads XML text tables into one key-to-text map and answers look-ups from it. Tables are layered:
 * each LoadStrings overwrites the keys it has and leaves the rest, and composites are then built
 * from the merged result. A look-up turns the tables' numbered percent placeholders into brace
 * form, which Format fills with arguments. The language list serves both to find which tables
 * exist and to map the system locale to a table code.
 */
#include "screens/common/StringResourceManager.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <pugixml.hpp>

#include "platform/core/Content.h"
#include "platform/core/ContentError.h"
#include "platform/core/Log.h"

namespace {

// The code names the table file and may differ from the locale's language part: Hebrew is "iw"
// here but "he" in a locale. Several rows may share a code, so that "nb", "no" and "nn" all lead
// to "no".
struct Language {
  const char* name;
  const char* code;
  const char* locale;  // the POSIX language part that means it
};

// In the order GetProvidedIsoCodes lists them.
constexpr std::array<Language, 44> kLanguages{{
    {"Afrikaans", "af", "af"},
    {"Arabic", "ar", "ar"},
    {"Basque", "eu", "eu"},
    {"Belarusian", "by", "be"},
    {"Bulgarian", "bg", "bg"},
    {"Catalan", "ca", "ca"},
    {"Chinese", "zh", "zh"},
    {"Czech", "cs", "cs"},
    {"Danish", "da", "da"},
    {"Dutch", "nl", "nl"},
    {"English", "en", "en"},
    {"Estonian", "et", "et"},
    {"Faroese", "fo", "fo"},
    {"Finnish", "fi", "fi"},
    {"French", "fr", "fr"},
    {"German", "de", "de"},
    {"Greek", "el", "el"},
    {"Hebrew", "iw", "he"},
    {"Hungarian", "hu", "hu"},
    {"Icelandic", "is", "is"},
    {"Indonesian", "in", "id"},
    {"Italian", "it", "it"},
    {"Japanese", "ja", "ja"},
    {"Korean", "ko", "ko"},
    {"Latvian", "lv", "lv"},
    {"Lithuanian", "lt", "lt"},
    {"Norwegian", "no", "nb"},
    {"Polish", "pl", "pl"},
    {"Portuguese", "pt", "pt"},
    {"Romanian", "ro", "ro"},
    {"Russian", "ru", "ru"},
    {"Serbo-Croatian", "sh", "sh"},
    {"Slovak", "sk", "sk"},
    {"Slovenian", "sl", "sl"},
    {"Spanish", "es", "es"},
    {"Swedish", "sv", "sv"},
    {"Thai", "th", "th"},
    {"Turkish", "tr", "tr"},
    {"Ukrainian", "uk", "uk"},
    {"Vietnamese", "vi", "vi"},
    {"Chinese (simplified)", "zh", "zh"},
    {"Chinese (traditional)", "zh-rTW", ""},
    {"Norwegian", "no", "no"},
    {"Norwegian", "no", "nn"},
}};

std::string AssetName(const std::string& code) {
  return code.empty() ? "Strings/strings.xml" : "Strings/strings-" + code + ".xml";
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Handles code points up to 0xFFFF, which is all that four hex digits can give. For example, 0xE9
// becomes the bytes C3 A9, and 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, unsigned cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// \n, \t, \uXXXX and an escaped character itself (\\, \', \"); an unknown escape keeps its character.
bool Decode(std::string_view in, std::string& out, std::string& error) {
  out.clear();
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '\\') {
      out += in[i];
      continue;
    }
    if (++i == in.size()) {
      error = "a backslash ends the text";
      return false;
    }
    switch (in[i]) {
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case 'u': {
        unsigned cp = 0;
        for (int k = 0; k < 4; ++k) {
          // The bounds test comes first, so a text that ends within the escape is reported and not
          // read past its end.
          int d = i + 1 + k < in.size() ? HexDigit(in[i + 1 + k]) : -1;
          if (d < 0) {
            error = "\\u needs four hex digits";
            return false;
          }
          cp = cp * 16 + static_cast<unsigned>(d);
        }
        // Leaves i on the last hex digit; the loop's own increment then steps past it.
        i += 4;
        // A lone surrogate half is no character; show the replacement mark instead.
        AppendUtf8(out, cp >= 0xD800 && cp <= 0xDFFF ? 0xFFFD : cp);
        break;
      }
      default:
        out += in[i];
    }
  }
  return true;
}

int LineOf(std::string_view text, size_t offset) {
  offset = std::min(offset, text.size());
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(offset), '\n'));
}

StringResourceManager::Entries ReadAsset(const std::string& asset) {
  std::string text = eng::Content::Text(asset);
  std::string error;
  auto entries = StringResourceManager::ParseTable(text, error);
  if (!entries) throw eng::ContentError(asset, error, "a text table: <resources><string name=\"key\">text</string>...");
  return *entries;
}

}  // namespace

// Gives the entries in file order, with duplicates kept, or nothing plus a message with the line
// number. One bad entry rejects the whole table, so a caller never gets half of it.
std::optional<StringResourceManager::Entries> StringResourceManager::ParseTable(std::string_view xml,
                                                                                std::string& error) {
  pugi::xml_document doc;
  pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) {
    error = "line " + std::to_string(LineOf(xml, static_cast<size_t>(parsed.offset))) + ": " + parsed.description();
    return std::nullopt;
  }
  pugi::xml_node root = doc.document_element();
  if (!root) {
    error = "line 1: no root element";
    return std::nullopt;
  }
  Entries entries;
  for (pugi::xml_node entry = root.first_child(); entry; entry = entry.next_sibling()) {
    // Only elements are entries; loose text between them is passed over.
    if (entry.type() != pugi::node_element) continue;
    size_t at = static_cast<size_t>(entry.offset_debug());
    std::string where = "line " + std::to_string(LineOf(xml, at));
    std::string name = entry.attribute("name").value();
    if (name.empty()) {
      error = where + ": <" + std::string(entry.name()) + "> has no name";
      return std::nullopt;
    }
    std::string text, problem;
    if (!Decode(entry.child_value(), text, problem)) {
      error = where + ": '" + name + "': " + problem;
      return std::nullopt;
    }
    entries.emplace_back(std::move(name), std::move(text));
  }
  return entries;
}

bool StringResourceManager::LoadStrings(const std::string& langIsoCode, bool loadComposites) {
  std::string asset = AssetName(langIsoCode);
  if (!eng::Content::Exists(asset)) {
    // A regional code without a table falls back to its parent: "zh-rTW" tries "zh". A code with
    // no dash left has nothing to fall back on and reports false, with the loaded texts unchanged.
    size_t dash = langIsoCode.rfind('-');
    if (dash == std::string::npos) return false;
    return LoadStrings(langIsoCode.substr(0, dash), true);
  }
  Entries entries = ReadAsset(asset);
  // The key list is that of the table loaded last, while the map keeps the texts of earlier tables
  // too.
  stringKeys.clear();
  stringKeys.reserve(entries.size());
  for (auto& [name, text] : entries) {
    stringKeys.push_back(name);
    // The text is assigned, not inserted, so a later table replaces the text of an earlier one,
    // and the last of two equal names in one table wins.
    strings[name] = std::move(text);
  }
  // Runs after the table is merged, and again for each table loaded this way, so that composites
  // are made from the new language's texts.
  if (loadComposites) LoadComposites();
  return true;
}

// Builds texts out of other texts: with a = "Red" and b = "team", the composite "{{a}} {{b}}!" is
// stored as "Red team!". A name that no table has is logged and shown in brackets.
void StringResourceManager::LoadComposites() {
  const std::string asset = "Strings/composites.xml";
  if (!eng::Content::Exists(asset)) return;
  for (auto& [name, text] : ReadAsset(asset)) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
      size_t open = text.find("{{", i);
      size_t close = open == std::string::npos ? open : text.find("}}", open + 2);
      // With no further opening mark, or with one that is never closed, the rest is copied as it
      // stands.
      if (close == std::string::npos) {
        out.append(text, i);
        break;
      }
      out.append(text, i, open - i);
      std::string key = text.substr(open + 2, close - open - 2);
      auto found = strings.find(key);
      if (found != strings.end()) {
        out += found->second;
      } else {
        eng::Log::Warn("{}: '{}' names the text '{}', which no table has", asset, name, key);
        out += "[" + key + "]";
      }
      i = close + 2;
    }
    // Stored at once, so a composite can use another one listed before it.
    strings[name] = std::move(out);
  }
}

void StringResourceManager::ClearStrings() {
  strings.clear();
  stringKeys.clear();
}

// Rewrites "%1$s has %2$d" as "{0} has {1}": the number drops by one because arguments are indexed
// from 0, and the type letter is discarded. Numbers outside 1 to 20, and percent signs that do not
// fit the pattern, such as the one in "50%", are copied unchanged.
std::string StringResourceManager::ConvertPlaceholders(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%') {
      size_t j = i + 1;
      int n = 0;
      while (j < text.size() && j < i + 4 && text[j] >= '0' && text[j] <= '9') n = n * 10 + (text[j++] - '0');
      // Needs at least one digit, the dollar sign and a character after it, so a text that stops
      // at "%1$" is left alone.
      if (j > i + 1 && j + 1 < text.size() && text[j] == '$' && n >= 1 && n <= 20) {
        out += "{" + std::to_string(n - 1) + "}";
        i = j + 1;  // skips the type character
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

// Replaces "{0}" with the first argument, "{1}" with the second, and so on. An index without an
// argument stays visible in the text: with one argument, "{0}/{1}" filled with "3" gives "3/{1}".
std::string StringResourceManager::Format(std::string_view text, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '{') {
      size_t j = i + 1;
      size_t n = 0;
      while (j < text.size() && j < i + 4 && text[j] >= '0' && text[j] <= '9') n = n * 10 + (text[j++] - '0');
      if (j > i + 1 && j < text.size() && text[j] == '}' && n < args.size()) {
        // The argument goes straight to the output and is not scanned again, so braces inside it
        // are not taken for placeholders.
        out += args[n];
        i = j;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

std::string StringResourceManager::GetString(const std::string& key) const {
  auto found = strings.find(key);
  if (found != strings.end()) return ConvertPlaceholders(found->second);
  // Each missing key is logged once, since a screen may ask for the same text many times.
  if (!reportedMissing_[key]) {
    reportedMissing_[key] = true;
    eng::Log::Warn("text tables: no text '{}'; showing the key", key);
  }
  return "[" + key + "]";
}

std::string StringResourceManager::GetString(const std::string& key, const std::vector<std::string>& args) const {
  return Format(GetString(key), args);
}

// The list is built on the first call and kept, so tables added later do not appear. It begins
// with the empty code, which stands for the base table.
const std::vector<std::string>& StringResourceManager::GetProvidedIsoCodes() {
  if (!providedIsoCodes_) {
    providedIsoCodes_.emplace(1, "");
    for (const Language& l : kLanguages) {
      std::string code = l.code;
      // Codes repeat in the language list ("zh" and "no" do), so one already added is skipped; a
      // code without a table file is left out.
      if (std::find(providedIsoCodes_->begin(), providedIsoCodes_->end(), code) == providedIsoCodes_->end() &&
          eng::Content::Exists(AssetName(code)))
        providedIsoCodes_->push_back(code);
    }
  }
  return *providedIsoCodes_;
}

// Takes the name exactly as listed, upper and lower case included; an unknown name gives "en".
std::string StringResourceManager::GetISOCodeFromLanguage(std::string_view language) {
  for (const Language& l : kLanguages)
    if (language == l.name) return l.code;
  return "en";
}

std::string StringResourceManager::GetISOCodeFromSystemLanguage() {
  std::string locale;
  // Follows the POSIX order, in which LC_ALL overrides LC_MESSAGES and that overrides LANG. A
  // variable set to nothing counts as unset.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (v && *v) {
      locale = v;
      break;
    }
  }
  // Cuts off region, encoding and modifier: "pt_BR.UTF-8" becomes "pt". The locale "C" becomes
  // "c", which matches no row and ends as "en".
  std::string language = locale.substr(0, locale.find_first_of("_.@"));
  std::transform(language.begin(), language.end(), language.begin(), [](unsigned char c) { return std::tolower(c); });
  if (language == "zh") {
    // Taiwan, Hong Kong and Macau write traditional characters.
    std::string region = locale.size() > 3 && locale[2] == '_' ? locale.substr(3, 2) : "";
    // So "zh_TW.UTF-8" gives "zh-rTW", while "zh_CN" and a bare "zh" give "zh".
    return region == "TW" || region == "HK" || region == "MO" ? "zh-rTW" : "zh";
  }
  // Rows with an empty locale are skipped; otherwise a system with none of the variables set,
  // whose language is empty too, would match traditional Chinese instead of falling through to
  // "en".
  for (const Language& l : kLanguages)
    if (*l.locale && language == l.locale) return l.code;
  return "en";
}
