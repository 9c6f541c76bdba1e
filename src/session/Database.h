#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "session/CharacterDB.h"
#include "session/CharacterMap.h"
#include "session/DictionaryCustom.h"

struct Setting;

// The player record, stored under "paragon".
// The currencies and play times are changed through their setters, which also report the new
// values to analytics.
class Database {
 public:
  std::string idCharacter;
  std::string idCharacter2;
  int idWeapon = 0;          // player 1's weapon, 0-based catalogue index
  int idWeaponGameplay = 0;  // index + 1; 0 = a random weapon each match
  int idWeapon2 = 0;
  int idWeaponGameplay2 = 0;
  bool isFirstTut = false;  // the tutorial match is behind the player
  bool isFirstLogin7Day = false;
  int countPlayNoAds = 0;
  int countShowRate = 0;
  int countShowRateDay2 = 0;
  int countShowRateDay3 = 0;
  int idWing1 = 0;  // 0 = none, n = wings[n-1]
  int idWing2 = 0;
  int idPet1 = 0;  // 0 = none, n = pets[n-1]
  int idPet2 = 0;
  bool isLikePageFB = false;
  int progressStory = 0;
  int control = 1;  // ControllVersion; copied from the running scheme at every save
  std::vector<CharacterDB> weapons;
  std::vector<DictionaryCustom> tempDictionary;  // the character entries, as stored
  std::vector<CharacterDB> wings;
  std::vector<CharacterDB> pets;
  int _levelStoryy = 0;
  std::string _socialID;
  int _adsCount = 0;

  // The live view every screen uses, over the very entries of tempDictionary; never written as such.
  CharacterMap characters{tempDictionary};

  Database() = default;
  // Member-wise; characters stays bound to this record's own tempDictionary.
  Database(const Database& other) : Database() { *this = other; }
  Database(Database&& other) noexcept : Database() { *this = std::move(other); }
  Database& operator=(const Database&) = default;
  Database& operator=(Database&&) = default;

  int Coin() const { return _coin; }
  void Coin(int value);
  int Gem() const { return _gem; }
  void Gem(int value);
  int TotalCoin() const { return _totalCoin; }
  void TotalCoin(int value);
  int SpendCoin() const { return _spendCoin; }
  void SpendCoin(int value);
  int TimePlay() const { return _timePlay; }
  void TimePlay(int value);
  int TimePlayLevel() const { return _timePlayLevel; }
  void TimePlayLevel(int value);

  // A first-run record for this catalogue: only the default character and the first
  // totalFirstUnlockWeapon weapons owned.
  static Database CreateNew(const Setting& setting);
  // Pads the lists to a grown catalogue (never shortens them). New characters must be added at the
  // end of the catalogue.
  void BringUpToCatalogue(const Setting& setting);
  // Stored choices that point outside the lists (a damaged or hand-edited record) go back to the
  // catalogue defaults, a character named twice keeps one entry, and a catalogue character the list
  // lost is added locked; each is described in `problems`, so no screen indexes past a list.
  void CheckReferences(const Setting& setting, std::vector<std::string>& problems);

  std::string ToJson() const;
  // nullopt when the text is not a JSON object. Members of the wrong type or out of range read as
  // their defaults and are described in `problems`.
  static std::optional<Database> Parse(std::string_view text, std::vector<std::string>& problems);

 private:
  int _coin = 0;
  int _gem = 0;
  int _totalCoin = 0;
  int _spendCoin = 0;
  int _timePlay = 0;
  int _timePlayLevel = 0;
};
