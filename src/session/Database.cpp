/*
 * Builds the player's main record, repairs it, writes it as JSON and reads it back, and reports
 * currency and play-time changes as user properties. The setters send properties, whereas
 * CreateNew and Parse fill the fields directly and send nothing. BringUpToCatalogue pads the lists
 * to the catalogue, and CheckReferences then tests the selected ids against those lists, so that
 * order matters. A member added to the record needs a line in both ToJson and Parse.
 */
#include "session/Database.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>

#include "services/Constant.h"
#include "services/Tracker.h"
#include "services/USER_PROPERTIES.h"
#include "session/ControllVersion.h"
#include "session/RecordReader.h"
#include "session/Setting.h"

namespace {
using ordered_json = nlohmann::ordered_json;
using Tessera::Constant;

// Goes through Tracker, which drops the value when there is no TrackerController or analytics are
// not ready.
void SetTypedProperty(USER_PROPERTIES_TYPE type, int value) {
  Tracker::SetUserProperties(USER_PROPERTIES{type, std::to_string(value)});
}
void SendProperty(const char* name, int value) {
  Constant::SendUserProperty(name, std::to_string(value));
}

// Stored totals can be anything; sums saturate instead of overflowing.
int SaturatingAdd(int a, long long b) {
  // Added in 64 bits and clamped afterwards: 2147483600 plus 100 gives 2147483647 instead of
  // wrapping.
  long long sum = static_cast<long long>(a) + b;
  return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The record is saved at every round start, so it is written straight to text: a document of one
// node per value cost about 1,800 allocations a save. The text is the document's compact form.
class RecordText {
 public:
  explicit RecordText(std::string& out) : out_(out) {}
  void Open() {
    // No comma is written here: for an object inside a list, the loop that writes the list has
    // already placed it.
    out_ += '{';
    first_ = true;
  }
  void Close() {
    out_ += '}';
    // The closed object was itself a member or element of something, so the next key in the
    // enclosing object needs a comma.
    first_ = false;
  }
  // Every member starts here, which keeps the comma rule in one place: the first key after Open
  // gets none, later ones do.
  void Key(std::string_view key) {
    if (!first_) out_ += ',';
    first_ = false;
    out_ += '"';
    out_ += key;  // our own member names: plain ASCII
    out_ += "\":";
  }
  void Int(std::string_view key, int value) {
    Key(key);
    // The longest int, -2147483648, takes 11 characters. to_chars adds no terminator, so the
    // append ends at the pointer it returns.
    char digits[16];
    out_.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
  }
  void Bool(std::string_view key, bool value) {
    Key(key);
    out_ += value ? "true" : "false";
  }
  void String(std::string_view key, const std::string& value) {
    Key(key);
    // Printable ASCII without quotes or backslashes needs no escaping and is copied as it is. The
    // cast to unsigned keeps bytes above 0x7f from comparing as negative numbers.
    bool plain = std::all_of(value.begin(), value.end(), [](char c) {
      auto u = static_cast<unsigned char>(c);
      return u >= 0x20 && u < 0x7f && c != '"' && c != '\\';
    });
    if (plain) {
      out_ += '"';
      out_ += value;
      out_ += '"';
    } else {
      // Strings come from stored data; the library escapes them and replaces bytes that are not UTF-8
      // rather than refusing them.
      out_ += ordered_json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
  }
  void Entry(const CharacterDB& e) {
    Open();
    String("id", e.id);
    Int("countVideo", e.countVideo);
    Bool("isUnlock", e.isUnlock);
    Close();
  }
  // Writes the elements without keys, so the commas come from the index and not from first_.
  void Entries(std::string_view key, const std::vector<CharacterDB>& list) {
    Key(key);
    out_ += '[';
    for (size_t i = 0; i < list.size(); ++i) {
      if (i) out_ += ',';
      Entry(list[i]);
    }
    out_ += ']';
  }
  // Each element has the form {"key":...,"value":{...}}, the shape that Parse reads back into
  // tempDictionary.
  void Dictionary(std::string_view key, const std::vector<DictionaryCustom>& list) {
    Key(key);
    out_ += '[';
    for (size_t i = 0; i < list.size(); ++i) {
      if (i) out_ += ',';
      Open();
      String("key", list[i].key);
      Key("value");
      Entry(list[i].value);
      Close();
    }
    out_ += ']';
  }

 private:
  std::string& out_;
  bool first_ = true;  // the next member is the first of its object: no comma
};

// Reads the same three members that RecordText::Entry writes; the two must stay in step.
void ReadEntry(RecordReader& r, CharacterDB& e) {
  r.String("id", e.id);
  r.Int("countVideo", e.countVideo);
  r.Bool("isUnlock", e.isUnlock);
}

// Grows only. A list longer than the catalogue keeps its extra entries, and added ones are locked,
// with no id.
void PadTo(std::vector<CharacterDB>& list, size_t size) {
  if (list.size() < size) list.resize(size);
}
}  // namespace

// Setting the balance also keeps the lifetime sums. From 100 to 130, _totalCoin grows by 30; from
// 100 to 70, _spendCoin grows by 30. An unchanged balance adds 0 to _spendCoin and sends that
// property again.
void Database::Coin(int value) {
  SetTypedProperty(USER_PROPERTIES_TYPE::sort_currency_current, value);
  SendProperty(Constant::CURRENT_COIN, value);
  // Held as 64 bits so that the differences below cannot overflow, even between the two ends of
  // the int range.
  long long held = _coin;
  if (value > held)
    TotalCoin(SaturatingAdd(_totalCoin, value - held));
  else
    SpendCoin(SaturatingAdd(_spendCoin, held - value));
  _coin = value;
}

void Database::Gem(int value) {
  _gem = value;
  SendProperty(Constant::CURRENT_GEM, value);
  SetTypedProperty(USER_PROPERTIES_TYPE::hard_currency_current, value);
}

// Replaces the sum rather than adding to it; Coin passes in the new total. SpendCoin works the
// same way.
void Database::TotalCoin(int value) {
  _totalCoin = value;
  SendProperty(Constant::TOTAL_COIN, value);
}

void Database::SpendCoin(int value) {
  _spendCoin = value;
  SendProperty(Constant::SPEND_COIN, value);
}

void Database::TimePlay(int value) {
  _timePlay = value;
  SendProperty(Constant::TIME_PLAY, value);
}

void Database::TimePlayLevel(int value) {
  _timePlayLevel = value;
  SendProperty(Constant::TIME_PLAY_LEVEL, value);
}

// Assigns _coin directly instead of calling Coin, which would count the starting coins as earned
// and send properties. _totalCoin is set to the same amount, so the sums agree from the start.
Database Database::CreateNew(const Setting& setting) {
  Database d;
  d.idCharacter = setting.idCharacterDefault;
  d.idWeapon = setting.idWeaponDefault;
  d.idWeaponGameplay = setting.idWeaponGameplayDefault;
  d._coin = setting.coinDefault;
  d._gem = setting.gemDefault;
  d._totalCoin = setting.coinDefault;
  d.control = static_cast<int>(ControllVersion::TwoHand);
  for (const auto& id : setting.listIdCharacter) d.characters.Set(id, CharacterDB{id, 0, false});
  // The first totalFirstUnlockWeapon weapons start unlocked: with a value of 2, indices 0 and 1
  // are open and the rest locked.
  for (int i = 0; i < setting.totalWeapon; ++i)
    d.weapons.push_back(CharacterDB{"", 0, i < setting.totalFirstUnlockWeapon});
  d.wings.resize(setting.listIdWing.size());
  d.pets.resize(setting.listIdPet.size());
  // Runs after the characters were added, because Find gives null for an id that is not there yet.
  if (CharacterDB* first = d.characters.Find(setting.idCharacterDefault)) first->isUnlock = true;
  return d;
}

// With 3 stored characters and 5 in the catalogue, only the ids at positions 3 and 4 are appended,
// locked. Existing entries are not compared with the catalogue here.
void Database::BringUpToCatalogue(const Setting& setting) {
  const auto& ids = setting.listIdCharacter;
  // Characters are matched by position: new ones are only ever added at the end of the catalogue.
  for (size_t i = tempDictionary.size(); i < ids.size(); ++i)
    tempDictionary.push_back(DictionaryCustom{ids[i], CharacterDB{ids[i], 0, false}});
  PadTo(weapons, setting.listIdWeapon.size());
  PadTo(wings, setting.listIdWing.size());
  PadTo(pets, setting.listIdPet.size());
}

void Database::CheckReferences(const Setting& setting, std::vector<std::string>& problems) {
  // Leaves a valid field alone; otherwise notes the problem and stores the fallback. The ok
  // argument is computed before the call, so each check sees the repairs made above it.
  auto fix = [&](auto& field, auto fallback, bool ok, const char* name) {
    if (ok) return;
    problems.push_back(std::string("paragon.") + name + " points outside the catalogue");
    field = fallback;
  };
  // A character named twice keeps its first position and its last value.
  bool repeated = false;
  // Find returns the earliest entry with a key, so a different address means this one is a repeat.
  // For a, b, a the third entry's value moves into the first and the third is erased.
  for (size_t i = 0; i < tempDictionary.size(); ++i) {
    CharacterDB* first = characters.Find(tempDictionary[i].key);
    if (first == &tempDictionary[i].value) continue;
    *first = tempDictionary[i].value;
    // Stepping i back lets the loop's increment land on the entry that slid into the gap. i is at
    // least 1 here, since entry 0 is its own first match.
    tempDictionary.erase(tempDictionary.begin() + static_cast<std::ptrdiff_t>(i--));
    repeated = true;
  }
  if (repeated) problems.push_back("paragon.tempDictionary names a character more than once; the last entry counts");
  // Matching by position cannot place catalogue characters that a damaged list lost.
  for (const auto& id : setting.listIdCharacter)
    if (!characters.Contains(id)) {
      problems.push_back("paragon.tempDictionary lacks " + id);
      // Appended at the end and locked, so the positions of the surviving entries do not change.
      characters.Set(id, CharacterDB{id, 0, false});
    }
  // Counts come from the record's own lists, not from the catalogue; a list that was not padded
  // first gives a tighter limit.
  int weaponCount = static_cast<int>(weapons.size());
  int wingCount = static_cast<int>(wings.size());
  int petCount = static_cast<int>(pets.size());
  // Checked after the missing characters were added, so any catalogue id passes.
  fix(idCharacter, setting.idCharacterDefault, characters.Contains(idCharacter), "idCharacter");
  // Empty is a valid value for the second character, unlike the first.
  fix(idCharacter2, std::string(), idCharacter2.empty() || characters.Contains(idCharacter2), "idCharacter2");
  fix(idWeapon, setting.idWeaponDefault, idWeapon >= 0 && idWeapon < weaponCount, "idWeapon");
  // The upper bound is inclusive here but not for idWeapon: with 10 weapons, idWeapon may be 0 to
  // 9 and idWeaponGameplay 0 to 10. Wings and pets use the inclusive form too.
  fix(idWeaponGameplay, setting.idWeaponGameplayDefault, idWeaponGameplay >= 0 && idWeaponGameplay <= weaponCount,
      "idWeaponGameplay");
  fix(idWeapon2, 0, idWeapon2 >= 0 && idWeapon2 < weaponCount, "idWeapon2");
  fix(idWeaponGameplay2, 0, idWeaponGameplay2 >= 0 && idWeaponGameplay2 <= weaponCount, "idWeaponGameplay2");
  fix(idWing1, 0, idWing1 >= 0 && idWing1 <= wingCount, "idWing1");
  fix(idWing2, 0, idWing2 >= 0 && idWing2 <= wingCount, "idWing2");
  fix(idPet1, 0, idPet1 >= 0 && idPet1 <= petCount, "idPet1");
  fix(idPet2, 0, idPet2 >= 0 && idPet2 <= petCount, "idPet2");
  fix(control, static_cast<int>(ControllVersion::TwoHand), control == 0 || control == 1, "control");
}

std::string Database::ToJson() const {
  std::string out;
  // An estimate to limit regrowth, not a cap: 100 entries reserve 7424 bytes, and longer text
  // still fits.
  out.reserve(64 * (weapons.size() + tempDictionary.size() + wings.size() + pets.size()) + 1024);
  RecordText j(out);
  j.Open();
  j.Int("_coin", _coin);
  j.Int("_gem", _gem);
  j.String("idCharacter", idCharacter);
  j.String("idCharacter2", idCharacter2);
  j.Int("idWeapon", idWeapon);
  j.Int("idWeaponGameplay", idWeaponGameplay);
  j.Int("idWeapon2", idWeapon2);
  j.Int("idWeaponGameplay2", idWeaponGameplay2);
  j.Bool("isFirstTut", isFirstTut);
  j.Bool("isFirstLogin7Day", isFirstLogin7Day);
  j.Int("countPlayNoAds", countPlayNoAds);
  j.Int("countShowRate", countShowRate);
  j.Int("countShowRateDay2", countShowRateDay2);
  j.Int("countShowRateDay3", countShowRateDay3);
  j.Int("idWing1", idWing1);
  j.Int("idWing2", idWing2);
  j.Int("idPet1", idPet1);
  j.Int("idPet2", idPet2);
  j.Bool("isLikePageFB", isLikePageFB);
  j.Int("progressStory", progressStory);
  j.Int("control", control);
  j.Entries("weapons", weapons);
  j.Dictionary("tempDictionary", tempDictionary);
  j.Entries("wings", wings);
  j.Entries("pets", pets);
  j.Int("_levelStoryy", _levelStoryy);
  j.String("_socialID", _socialID);
  j.Int("_totalCoin", _totalCoin);
  j.Int("_spendCoin", _spendCoin);
  j.Int("_timePlay", _timePlay);
  j.Int("_timePlayLevel", _timePlayLevel);
  j.Int("_adsCount", _adsCount);
  j.Close();
  return out;
}

// Only restores what was stored. Ids that match nothing and short lists pass through here and are
// left to BringUpToCatalogue and CheckReferences.
std::optional<Database> Database::Parse(std::string_view text, std::vector<std::string>& problems) {
  auto json = RecordReader::ParseObject(text, "paragon", problems);
  if (!json) return std::nullopt;
  Database d;
  RecordReader r(*json, "paragon", problems);
  r.Int("_coin", d._coin);
  r.Int("_gem", d._gem);
  r.String("idCharacter", d.idCharacter);
  r.String("idCharacter2", d.idCharacter2);
  r.Int("idWeapon", d.idWeapon);
  r.Int("idWeaponGameplay", d.idWeaponGameplay);
  r.Int("idWeapon2", d.idWeapon2);
  r.Int("idWeaponGameplay2", d.idWeaponGameplay2);
  r.Bool("isFirstTut", d.isFirstTut);
  r.Bool("isFirstLogin7Day", d.isFirstLogin7Day);
  r.Int("countPlayNoAds", d.countPlayNoAds);
  r.Int("countShowRate", d.countShowRate);
  r.Int("countShowRateDay2", d.countShowRateDay2);
  r.Int("countShowRateDay3", d.countShowRateDay3);
  r.Int("idWing1", d.idWing1);
  r.Int("idWing2", d.idWing2);
  r.Int("idPet1", d.idPet1);
  r.Int("idPet2", d.idPet2);
  r.Bool("isLikePageFB", d.isLikePageFB);
  r.Int("progressStory", d.progressStory);
  // An absent control reads as 0 (OneHand), as every absent number does.
  d.control = 0;
  r.Int("control", d.control);
  r.ObjectList("weapons", d.weapons, ReadEntry);
  // The key sits beside the value, which has an id of its own; lookups through characters compare
  // the key.
  r.ObjectList("tempDictionary", d.tempDictionary, [](RecordReader& e, DictionaryCustom& entry) {
    e.String("key", entry.key);
    e.Object("value", entry.value, ReadEntry);
  });
  r.ObjectList("wings", d.wings, ReadEntry);
  r.ObjectList("pets", d.pets, ReadEntry);
  r.Int("_levelStoryy", d._levelStoryy);
  r.String("_socialID", d._socialID);
  r.Int("_totalCoin", d._totalCoin);
  r.Int("_spendCoin", d._spendCoin);
  r.Int("_timePlay", d._timePlay);
  r.Int("_timePlayLevel", d._timePlayLevel);
  r.Int("_adsCount", d._adsCount);
  return d;
}
