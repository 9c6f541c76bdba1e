/*
 * Captures the starting conditions of a match, turns them and the input tape into JSON text, and
 * reads such text back under strict checks. Begin takes the store and settings before play; Save
 * writes the finished replay and trims old files. On the way back, Load reads a file and hands it
 * to Parse, and RestoreStoreAndSettings then puts the recorded values in place, which has to
 * happen before the game reads them. The lists of play settings and records at the top govern both
 * directions, so what Begin may write and what Parse accepts stay in step.
 */
#include "duel/match/Replay.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/store/DataFolder.h"
#include "session/GameParameter.h"

namespace {

using json = nlohmann::json;

// Settings that change how a match plays out (ads between rounds, what the services answer,
// the screen's layout under a finger). The rest (addresses, keys, the data folder) stay out.
constexpr const char* kPlaySettings[] = {
    "offline",
    "services_unavailable",
    "ads_interstitial_available",
    "ads_rewarded_available",
    "ads_banner_available",
    "ads_show_fail",
    "ads_rewarded_skip",
    "ads_video_seconds",
    "ads_auto_close_seconds",
    "safe_area_insets",
};
// The only texts of the store a replay carries: the records, with the social login id blanked.
constexpr const char* kRecords[] = {GameParameter::paragon, GameParameter::data_tracking,
                                    GameParameter::data_storymode};
// These limits are 64 MiB for a whole file and 1 MiB for a single record's text.
constexpr size_t kMaxFileBytes = 64u << 20;
constexpr size_t kMaxText = 1u << 20;

bool PlaySetting(std::string_view key) {
  return std::find(std::begin(kPlaySettings), std::end(kPlaySettings), key) != std::end(kPlaySettings);
}
bool Record(std::string_view key) {
  return std::find(std::begin(kRecords), std::end(kRecords), key) != std::end(kRecords);
}

// The whole text must be a number that fits the type: "12x", " 12" and an empty text fail. On
// failure the output may already be changed, as "12x" leaves 12 in it.
template <typename T>
bool Number(std::string_view text, T& out) {
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size();
}

// Checks a row read from a file. Numbers travel as text and must parse as their stated type, and a
// text value is accepted only under one of the record keys.
bool ValidEntry(const eng::StoreEntry& e) {
  if (e.key.empty() || e.key.size() > 200) return false;
  switch (e.type) {
    case eng::ValueType::Int: {
      int v = 0;
      return Number(e.value, v);
    }
    case eng::ValueType::Float: {
      float v = 0;
      // from_chars also reads "inf" and "nan" as floats, so the finite check is needed on top.
      return Number(e.value, v) && std::isfinite(v);
    }
    case eng::ValueType::String:
      return Record(e.key) && e.value.size() <= kMaxText;
    case eng::ValueType::Unreadable:
      return false;
  }
  return false;
}

// Unreadable is not among the names tried, so a file that states it is refused like an unknown
// type.
std::optional<eng::ValueType> TypeNamed(std::string_view name) {
  for (auto t : {eng::ValueType::Int, eng::ValueType::Float, eng::ValueType::String})
    if (eng::ValueTypeName(t) == name) return t;
  return std::nullopt;
}

// The keys here are the ones ReadOptions looks for, and it requires each of them, so a new option
// has to be added in both places.
json OptionsJson(const MatchOptions& o) {
  return {{"mode", static_cast<int>(o.mode)},
          {"aiLevel", o.aiLevel},
          {"map", o.map},
          {"weaponB", o.weaponB},
          {"weaponR", o.weaponR},
          {"character", o.character}};
}

// The range is checked on the wide value before it is narrowed; otherwise 4294967297 could be cut
// down to 1 and pass. A number written as 1.0 is not an integer here and is refused.
bool ReadInt(const json& o, const char* key, int lo, int hi, int& out) {
  auto it = o.find(key);
  if (it == o.end() || !it->is_number_integer()) return false;
  long long v = it->get<long long>();
  if (v < lo || v > hi) return false;
  out = static_cast<int>(v);
  return true;
}

std::optional<MatchOptions> ReadOptions(const json& o) {
  if (!o.is_object()) return std::nullopt;
  MatchOptions m;
  int mode = 0;
  // The range check comes before the cast, and of the modes within it only quick play and
  // two-player can be replayed.
  if (!ReadInt(o, "mode", 0, 3, mode) ||
      (mode != static_cast<int>(GameMode::QuickPlay) && mode != static_cast<int>(GameMode::TwoPlayer)))
    return std::nullopt;
  m.mode = static_cast<GameMode>(mode);
  if (!ReadInt(o, "aiLevel", 1, 9, m.aiLevel) || !ReadInt(o, "map", 0, 39, m.map) ||
      !ReadInt(o, "weaponB", 0, 45, m.weaponB) || !ReadInt(o, "weaponR", 0, 45, m.weaponR))
    return std::nullopt;
  auto c = o.find("character");
  if (c == o.end() || !c->is_string() || c->get_ref<const std::string&>().size() > 64) return std::nullopt;
  m.character = c->get<std::string>();
  return m;
}

// The player record's social login id identifies the player and plays no part in a match.
std::string WithoutSocialId(const std::string& record) {
  // The last argument turns exceptions off: text that does not parse gives a value that is no
  // object, and the record is returned unchanged.
  json j = json::parse(record, nullptr, false);
  if (!j.is_object() || !j.contains("_socialID")) return record;
  j["_socialID"] = "";
  return j.dump();
}

// Padded to a fixed 16 digits, so 255 becomes 00000000000000ff; Parse insists on that length.
std::string Hex(uint64_t v) {
  return fmt::format("{:016x}", v);
}

}  // namespace

// Fills in the start only. The tape, the end hash and the whole-game flag keep their defaults for
// the caller to set.
Replay Replay::Begin(uint64_t seed, bool headless, const MatchOptions& options) {
  Replay r;
  r.seed = seed;
  r.headless = headless;
  r.options = options;
  for (eng::StoreEntry& e : eng::KeyValueStore::Main().List()) {
    // A damaged row (a value not of its type) has no text a replay could carry.
    if (e.type == eng::ValueType::Unreadable) continue;
    if (e.type == eng::ValueType::String && !Record(e.key)) continue;
    if (e.key == GameParameter::paragon) e.value = WithoutSocialId(e.value);
    r.store.push_back(std::move(e));
  }
  const eng::Settings& settings = eng::Settings::Main();
  // A setting that is absent is not recorded, so it is absent in playback too and the game's own
  // default applies.
  for (const char* key : kPlaySettings)
    if (settings.Has(key)) r.settings.emplace_back(key, settings.GetString(key));
  // A house ad closes itself after a second in a headless run and waits for its close button in a
  // window; pinned, an ad between rounds ends as it did, whichever way the replay is played.
  if (!settings.Has("ads_auto_close_seconds")) r.settings.emplace_back("ads_auto_close_seconds", headless ? "1" : "0");
  return r;
}

// Builds the new store completely before making it the main one, so nothing can read a half-filled
// store through it.
void Replay::RestoreStoreAndSettings() const {
  auto memory = eng::KeyValueStore::InMemory();
  for (const eng::StoreEntry& e : store) {
    switch (e.type) {
      case eng::ValueType::Int: {
        int v = 0;
        // Checked again because a Replay can also be filled without going through Parse; a number
        // that does not read is left out.
        if (Number(e.value, v)) memory->SetInt(e.key, v);
        break;
      }
      case eng::ValueType::Float: {
        float v = 0;
        if (Number(e.value, v)) memory->SetFloat(e.key, v);
        break;
      }
      case eng::ValueType::String:
        memory->SetString(e.key, e.value);
        break;
      case eng::ValueType::Unreadable:  // never recorded: Begin keeps only readable rows
        break;
    }
  }
  eng::KeyValueStore::SetMain(std::move(memory));
  // Of the player's own settings only the font stays: no address is kept, so nothing reaches the
  // network, and only the recorded settings steer play.
  eng::Settings& s = eng::Settings::Main();
  // The font has to be read before Clear wipes it, and the recorded settings go in after that.
  std::string font = s.GetString("font_path");
  s.Clear();
  if (!font.empty()) s.Set("font_path", font);
  for (const auto& [key, value] : settings) s.Set(key, value);
}

std::string Replay::ToText() const {
  json store_ = json::array();
  for (const eng::StoreEntry& e : store) store_.push_back({e.key, eng::ValueTypeName(e.type), e.value});
  json settings_ = json::array();
  for (const auto& [k, v] : settings) settings_.push_back({k, v});
  // The seed is written as text because it uses all 64 bits, and JSON tools that hold numbers as
  // doubles would round values above 2^53.
  json j = {{"replay", kFormat},
            {"game", kGame},
            {"seed", std::to_string(seed)},
            {"headless", headless},
            {"options", OptionsJson(options)},
            {"start", wholeGame ? "splash" : "match"},
            {"store", store_},
            {"settings", settings_},
            {"frames", tape.ToJson()}};
  if (endHash) j["endHash"] = Hex(*endHash);
  return j.dump() + "\n";
}

// Stops at the first problem and describes it in error, which is left alone on success. Format and
// game version are checked before the contents, so a replay from another version is reported as
// such and not as damaged.
std::optional<Replay> Replay::Parse(std::string_view text, std::string& error) {
  json j = json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("replay")) {
    error = "it is not a replay file (or it is damaged)";
    return std::nullopt;
  }
  auto fail = [&](std::string why) {
    error = "the replay is damaged: " + why;
    return std::nullopt;
  };
  const json& format = j["replay"];
  auto game = j.find("game");
  if (!format.is_number_integer() || format.get<long long>() != kFormat || game == j.end() || !game->is_string() ||
      *game != kGame) {
    std::string made = game != j.end() && game->is_string() ? game->get<std::string>() : "an unknown version";
    // The recorded version comes from the file and may have any length, so the message shows at
    // most 80 characters of it.
    error = fmt::format(
        "it was recorded by another version of the game ({}, replay format {}); this one plays "
        "back {} replays of format {}",
        made.substr(0, 80), format.is_number_integer() ? std::to_string(format.get<long long>()) : "?", kGame, kFormat);
    return std::nullopt;
  }
  Replay r;
  auto seed = j.find("seed");
  if (seed == j.end() || !seed->is_string() || !Number(seed->get_ref<const std::string&>(), r.seed))
    return fail("the seed is not a whole number");
  auto headless = j.find("headless");
  if (headless == j.end() || !headless->is_boolean()) return fail("'headless' is not true or false");
  r.headless = headless->get<bool>();
  auto options = j.find("options");
  std::optional<MatchOptions> o = options == j.end() ? std::nullopt : ReadOptions(*options);
  if (!o) return fail("the match options are missing or out of range");
  r.options = *o;
  // Older recordings of this version started at their match; nothing but these two is accepted.
  auto start = j.find("start");
  if (start != j.end() && (!start->is_string() || (*start != "splash" && *start != "match")))
    return fail("'start' is neither \"splash\" nor \"match\"");
  // Without a "start" entry the replay begins at its match.
  r.wholeGame = start != j.end() && *start == "splash";

  auto store = j.find("store");
  if (store == j.end() || !store->is_array()) return fail("the saved values are not a list");
  for (const json& e : *store) {
    // The value is text even for numbers: ["key", type, "3"] passes this check, while a bare 3
    // does not.
    if (!e.is_array() || e.size() != 3 || !e[0].is_string() || !e[1].is_string() || !e[2].is_string())
      return fail("a saved value is not [key, type, value]");
    std::optional<eng::ValueType> type = TypeNamed(e[1].get_ref<const std::string&>());
    // The fallback type only lets the entry be built so that the message can name its key; an
    // unknown type is still refused on the next line.
    eng::StoreEntry entry{e[0].get<std::string>(), type.value_or(eng::ValueType::String), e[2].get<std::string>()};
    if (!type || !ValidEntry(entry)) return fail("the saved value '" + entry.key.substr(0, 60) + "' does not fit");
    r.store.push_back(std::move(entry));
  }
  auto settings = j.find("settings");
  if (settings == j.end() || !settings->is_array()) return fail("the settings are not a list");
  for (const json& s : *settings) {
    // Unknown settings are refused and not skipped, so a replay file cannot change a setting
    // outside the play list.
    if (!s.is_array() || s.size() != 2 || !s[0].is_string() || !s[1].is_string() ||
        !PlaySetting(s[0].get_ref<const std::string&>()) || s[1].get_ref<const std::string&>().size() > 200)
      return fail("a setting is not one that steers play");
    r.settings.emplace_back(s[0].get<std::string>(), s[1].get<std::string>());
  }
  auto frames = j.find("frames");
  if (frames == j.end()) return fail("it has no frames");
  std::string why;
  if (!eng::InputTape::FromJson(*frames, r.tape, why)) return fail(why);
  // The end hash is optional, but one that is present must be sound.
  if (auto hash = j.find("endHash"); hash != j.end()) {
    uint64_t h = 0;
    if (!hash->is_string()) return fail("the end state is not a hash");
    const std::string& hex = hash->get_ref<const std::string&>();
    auto [p, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), h, 16);
    // The end pointer catches stray characters and the length check catches shortened hashes: "ff"
    // is a valid number but not a valid hash.
    if (ec != std::errc() || p != hex.data() + hex.size() || hex.size() != 16)
      return fail("the end state is not a hash");
    r.endHash = h;
  }
  return r;
}

// The size is checked before memory is set aside for the text, so an oversized file is turned away
// without being read.
std::optional<Replay> Replay::Load(const std::string& file, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = "there is no such file";
    return std::nullopt;
  }
  auto size = std::filesystem::file_size(file, ec);
  // The error code is tested first, because file_size returns the largest possible value on
  // failure and would otherwise pass for a file that is too large.
  if (ec || size > kMaxFileBytes) {
    error = ec ? "it cannot be read" : "it is too large to be a replay";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::string text(size, '\0');
  // Reading fewer bytes than the size promised, as when the file shrinks in between, counts as a
  // failure.
  if (!in.read(text.data(), static_cast<std::streamsize>(size))) {
    error = "it cannot be read";
    return std::nullopt;
  }
  return Parse(text, error);
}

// A folder that does not exist yet gives an empty list, since the iterator reports through the
// error code. Sorting by name is sorting by time because the stamps have a fixed width.
std::vector<std::string> Replay::Recorded() {
  std::vector<std::string> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(eng::DataFolder::Root() / kFolder, ec)) {
    std::string file = entry.path().filename().string();
    if (entry.is_regular_file(ec) && file.starts_with("match-") && file.ends_with(".json")) files.push_back(file);
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string Replay::Save() const {
  // UTC keeps the names in order when the local clock moves for daylight saving or a change of
  // time zone.
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  // Names sort by time; a second match in the same second follows the last one of that second, so
  // a name freed by the clean-up below is never reused for a newer match.
  std::string prefix = fmt::format("match-{}-", stamp);
  std::vector<std::string> files = Recorded();
  int n = 1;
  // Takes the highest number already used in this second plus one, so 001 and 003 lead to 004.
  // atoi stops at the dot of ".json".
  for (const std::string& f : files)
    if (f.starts_with(prefix)) n = std::max(n, std::atoi(f.c_str() + prefix.size()) + 1);
  std::string name = fmt::format("{}/{}{:03}.json", kFolder, prefix, n);
  std::string text = ToText();
  // A failed write returns before the clean-up, so no older replay is given up for one that was
  // not saved.
  if (!eng::DataFolder::WriteBytes(name, {reinterpret_cast<const uint8_t*>(text.data()), text.size()})) {
    eng::Log::Error("the match could not be recorded in {}", name);
    return {};
  }
  // Listed again so that the new file counts towards the limit.
  files = Recorded();
  // Adding on the left keeps the unsigned arithmetic from wrapping when there are fewer than kKept
  // files. With 22 files the two oldest go; with 5 none do.
  for (size_t i = 0; i + kKept < files.size(); ++i) eng::DataFolder::Remove(std::string(kFolder) + "/" + files[i]);
  return name;
}
