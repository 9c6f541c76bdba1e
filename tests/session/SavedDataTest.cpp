/*
 * Checks how Manager and Database store the player's progress as JSON, read it back after a
 * restart and recover from damage. Most tests follow one path: start the manager, change the live
 * data or edit the stored text, call Restart, then look at the live data, the store and the log.
 * Three records are involved, "paragon", "data_tracking" and "data_storymode", and a damaged one
 * is copied to a key with "_backup_" in its name before a usable record replaces it. Parsing and
 * coin rules are also tried on a Database alone, without a manager.
 */
#include <functional>
#include <nlohmann/json.hpp>

#include "SessionFixture.h"
#include "session/ILeaderboardReports.h"

namespace {

using nlohmann::json;

// A record that is not valid JSON makes parse throw, which fails the calling test.
json Stored(const char* key) {
  return json::parse(eng::KeyValueStore::Main().GetString(key));
}

class SavedData : public SessionFixture {};

TEST_F(SavedData, NewInstallStoresTheExactRecordForm) {
  Setting tiny = SmallCatalogue(2);
  tiny.listIdWeapon = {"Sword", "Hammer"};
  tiny.totalWeapon = 2;
  tiny.totalFirstUnlockWeapon = 1;
  tiny.listIdWing = {"Angel Wings"};
  tiny.listIdPet = {"Drone"};
  tiny.listIdAnimationPet = {"Drone_Idle"};
  tiny.totalWorldMapStory = 1;
  StartManager(tiny);

  EXPECT_EQ(store().GetInt("FirstTime"), 1);
  EXPECT_EQ(store().GetInt("AddPet"), 1);
  // Compared as text, so member order, spellings such as "_levelStoryy" and the compact spacing
  // all count. With two weapons and totalFirstUnlockWeapon at 1, the first is unlocked and the
  // second is not. The starting 100 coins also appear in "_totalCoin".
  EXPECT_EQ(store().GetString("paragon"),
            R"({"_coin":100,"_gem":5,"idCharacter":"char_default","idCharacter2":"","idWeapon":0,)"
            R"("idWeaponGameplay":1,"idWeapon2":0,"idWeaponGameplay2":0,"isFirstTut":false,"isFirstLogin7Day":false,)"
            R"("countPlayNoAds":0,"countShowRate":0,"countShowRateDay2":0,"countShowRateDay3":0,"idWing1":0,)"
            R"("idWing2":0,"idPet1":0,"idPet2":0,"isLikePageFB":false,"progressStory":0,"control":1,)"
            R"("weapons":[{"id":"","countVideo":0,"isUnlock":true},{"id":"","countVideo":0,"isUnlock":false}],)"
            R"("tempDictionary":[{"key":"char_default","value":{"id":"char_default","countVideo":0,"isUnlock":true}},)"
            R"({"key":"char_1","value":{"id":"char_1","countVideo":0,"isUnlock":false}}],)"
            R"("wings":[{"id":"","countVideo":0,"isUnlock":false}],"pets":[{"id":"","countVideo":0,"isUnlock":false}],)"
            R"("_levelStoryy":0,"_socialID":"","_totalCoin":100,"_spendCoin":0,"_timePlay":0,"_timePlayLevel":0,)"
            R"("_adsCount":0})");
  EXPECT_EQ(store().GetString("data_tracking"),
            R"({"maxRound":0,"totalSurvival":0,"total":0,"totalWin":0,"characters":[0,0],"weapon":[0,0]})");
  EXPECT_EQ(store().GetString("data_storymode"),
            R"({"worldMap":[{"level":[0,0,0,0,0,0,0,0,0,0]}],"curWorldMap":0,"curProgress":0,)"
            R"("progressReward":0,"curIndexReward":0})");
}

// One character is unlocked by hand before the restart, so the ownership list shows both the
// defaults and a saved change: char_default and char_2 are owned, the other two are not.
TEST_F(SavedData, NewInstallOwnsOnlyTheDefaultsAndSurvivesARestart) {
  StartManager();
  Manager::database->characters.Find("char_2")->isUnlock = true;
  manager->SaveData();
  Restart();

  Database& db = *Manager::database;
  EXPECT_EQ(db.Coin(), 100);
  EXPECT_EQ(db.TotalCoin(), 100);
  EXPECT_EQ(db.Gem(), 5);
  std::vector<bool> owned;
  for (const auto& e : db.characters) owned.push_back(e.value.isUnlock);
  EXPECT_EQ(owned, (std::vector<bool>{true, false, true, false}));
  owned.clear();
  for (const auto& w : db.weapons) owned.push_back(w.isUnlock);
  EXPECT_EQ(owned, (std::vector<bool>{true, true, false, false, false}));
  // The expected pointers are addresses inside db.weapons, so the returned list has to refer to
  // the live entries and not to copies.
  EXPECT_EQ(manager->GetListWeaponNotUnlock(),
            (std::vector<CharacterDB*>{&db.weapons[2], &db.weapons[3], &db.weapons[4]}));
  EXPECT_EQ(manager->GetCharacterByIndex(2), db.characters.Find("char_2"));
  // Four characters give the indexes 0 to 3, and the first index past them yields null.
  EXPECT_EQ(manager->GetCharacterByIndex(4), nullptr);
  EXPECT_TRUE(KeysStartingWith("paragon_backup").empty());
}

// The map and the list must reach the same objects: a change made through either one shows in the
// other and in the saved text.
TEST_F(SavedData, CharactersAndTheStoredEntriesAreOneSetOfRecords) {
  StartManager();
  Database& db = *Manager::database;
  db.characters.Find("char_1")->countVideo = 2;  // through the map ...
  db.tempDictionary[3].value.isUnlock = true;    // ... and through the stored list
  EXPECT_EQ(db.tempDictionary[1].value.countVideo, 2);
  EXPECT_TRUE(db.characters.Find("char_3")->isUnlock);
  manager->SaveData();
  EXPECT_EQ(Stored("paragon")["tempDictionary"][1]["value"]["countVideo"], 2);
  EXPECT_EQ(Stored("paragon")["tempDictionary"][3]["value"]["isUnlock"], true);

  // A copy has records of its own.
  Database copy = db;
  // If the copied map still pointed at the entries of db, this write would turn the 2 there into
  // 7.
  copy.characters.Find("char_1")->countVideo = 7;
  EXPECT_EQ(copy.tempDictionary[1].value.countVideo, 7);
  EXPECT_EQ(db.characters.Find("char_1")->countVideo, 2);
}

// Iteration has to follow the stored order. Sorted by key, char_default would come last, after
// char_21, and the index of existing characters would shift as the catalogue grows.
TEST_F(SavedData, GrownCatalogueAddsLockedCharactersAtTheEnd) {
  StartManager(SmallCatalogue(20));
  Restart(SmallCatalogue(22));

  const Database& db = *Manager::database;
  ASSERT_EQ(db.characters.size(), 22u);
  auto last = std::prev(db.characters.end());
  EXPECT_EQ(last->key, "char_21");
  EXPECT_FALSE(last->value.isUnlock);
  EXPECT_EQ(std::prev(last)->key, "char_20");
  manager->SaveData();
  EXPECT_EQ(Stored("paragon")["tempDictionary"].size(), 22u);
}

// Both the pet list and its "AddPet" marker are removed to make an old record. The test does not
// call SaveData after that, so pets found in the store were written during the restart.
TEST_F(SavedData, RecordFromBeforePetsGainsThemAndIsSavedAtOnce) {
  StartManager();
  json old = Stored("paragon");
  old.erase("pets");
  store().SetString("paragon", old.dump());
  store().DeleteKey("AddPet");
  Restart();

  EXPECT_EQ(store().GetInt("AddPet"), 1);
  json saved = Stored("paragon");
  EXPECT_EQ(saved["pets"], json::parse(R"([{"id":"","countVideo":0,"isUnlock":false},
                                             {"id":"","countVideo":0,"isUnlock":false}])"));
}

// Names and ids come from stored data and the social login: quotes, back-slashes, control
// characters, non-ASCII text and bytes that are not UTF-8 must all be stored as valid JSON text that
// reads back, in the library's own compact form.
TEST_F(SavedData, AwkwardTextIsStoredAsJsonThatReadsBack) {
  const std::string cases[] = {"say \"hi\"", "back\\slash", "line\nbreak\ttab\x01", "caf\xc3\xa9 \xe4\xb8\xad",
                               "bad\xff"};
  for (const std::string& text : cases) {
    Database db;
    db.idCharacter = text;
    db._socialID = text;
    db.weapons.push_back({text, 2, true});
    db.tempDictionary.push_back({text, {text, 1, false}});
    std::string saved = db.ToJson();
    // With exceptions turned off, parse returns a discarded value for bad text, and the assertion
    // can then print that text.
    json doc = nlohmann::ordered_json::parse(saved, nullptr, false);
    ASSERT_FALSE(doc.is_discarded()) << saved;
    // Parsing and writing the text again must give the same bytes. The ordered type is needed
    // because plain json sorts members by key.
    EXPECT_EQ(nlohmann::ordered_json::parse(saved).dump(-1, ' ', false, json::error_handler_t::replace), saved);
    std::vector<std::string> problems;
    // Parse works without a catalogue, so an idCharacter that names no character comes back as it
    // was stored. The fallback to char_default happens when the manager loads the record.
    std::optional<Database> back = Database::Parse(saved, problems);
    ASSERT_TRUE(back) << saved;
    bool valid = text != "bad\xff";  // the stray byte reads back as the replacement character
    // The lone byte 0xff is not UTF-8 and is stored as U+FFFD, whose three bytes are ef bf bd.
    std::string expected = valid ? text : "bad\xef\xbf\xbd";
    EXPECT_EQ(back->idCharacter, expected);
    EXPECT_EQ(back->_socialID, expected);
    ASSERT_EQ(back->weapons.size(), 1u);
    EXPECT_EQ(back->weapons[0].id, expected);
    EXPECT_EQ(back->weapons[0].countVideo, 2);
    ASSERT_EQ(back->tempDictionary.size(), 1u);
    EXPECT_EQ(back->tempDictionary[0].key, expected);
  }
}

// The characters are stored once, through tempDictionary. Entries of the other three lists have
// empty ids, so their position alone tells which item they belong to, and reordering a list would
// change what the player owns.
TEST_F(SavedData, StoredFormNeverWritesTheMapAndNamesNoItem) {
  StartManager();
  json saved = Stored("paragon");
  EXPECT_FALSE(saved.contains("characters"));
  for (const char* list : {"weapons", "wings", "pets"})
    for (const auto& entry : saved[list]) EXPECT_EQ(entry["id"], "") << list;
}

// Missing members are not reported as problems. Their values are those of an empty record and not
// of a new install: control reads 0 here, while a new install stores 1.
TEST_F(SavedData, AbsentMembersReadAsDefaultsAndUnknownOnesAreIgnored) {
  std::vector<std::string> problems;
  auto db = Database::Parse(R"({"_coin":7,"someday":"a new member","idWing1":1})", problems);
  ASSERT_TRUE(db);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(db->Coin(), 7);
  EXPECT_EQ(db->idWing1, 1);
  EXPECT_EQ(db->idCharacter, "");
  EXPECT_EQ(db->control, 0);
  EXPECT_FALSE(db->isFirstTut);
  EXPECT_TRUE(db->weapons.empty());
}

// Raising the coins adds the difference to the gained total, and lowering them adds it to the
// spent total: 100 to 150 gains 50, and 150 to 120 spends 30. Setting the same amount changes
// neither.
TEST_F(SavedData, CoinSetterKeepsGainedAndSpentTotals) {
  struct Case {
    int from, to, totalGain, spendGain;
  };
  for (Case c : {Case{100, 150, 50, 0}, Case{150, 120, 0, 30}, Case{150, 150, 0, 0}}) {
    Database db;
    db.Coin(c.from);
    // Setting the starting amount already counts as a gain, so the totals are noted here and
    // compared as differences.
    int total = db.TotalCoin(), spend = db.SpendCoin();
    db.Coin(c.to);
    EXPECT_EQ(db.Coin(), c.to);
    EXPECT_EQ(db.TotalCoin() - total, c.totalGain) << c.from << " -> " << c.to;
    EXPECT_EQ(db.SpendCoin() - spend, c.spendGain) << c.from << " -> " << c.to;
  }
}

// The step from the lowest to the highest int is 4294967295, which does not fit an int itself, and
// the total has room for just 647 more. The sum must stop at 2147483647 and not wrap to a negative
// number.
TEST_F(SavedData, CoinTotalsStopAtTheEndsOfTheRange) {
  std::vector<std::string> problems;
  auto db = Database::Parse(R"({"_coin":-2147483648,"_totalCoin":2147483000})", problems);
  ASSERT_TRUE(db);
  db->Coin(2147483647);
  EXPECT_EQ(db->TotalCoin(), 2147483647);
}

TEST_F(SavedData, ControlSchemeSurvivesARestart) {
  StartManager();
  GameParameter::controllVersion = ControllVersion::OneHand;
  manager->SaveData();
  Restart();
  EXPECT_EQ(GameParameter::controllVersion, ControllVersion::OneHand);
}

// While the flag is set, the scheme in force belongs to the match and not to the player. SaveData
// leaves it out, so the restart brings back TwoHand and not the OneHand that was active during the
// save.
TEST_F(SavedData, ATwoPlayerMatchDoesNotSaveItsBorrowedScheme) {
  StartManager();
  GameParameter::controllVersion = ControllVersion::OneHand;
  GameParameter::epControll2Player = true;  // forced for two players on one screen
  manager->SaveData();
  // The flag is static and would still be set during the restart, so it is cleared to limit its
  // effect to the save.
  GameParameter::epControll2Player = false;
  Restart();
  EXPECT_EQ(GameParameter::controllVersion, ControllVersion::TwoHand);
}

// --- Damaged records --------------------------------------------------------

TEST_F(SavedData, UnparseableRecordsAreKeptAndStartedAfresh) {
  struct Case {
    const char* key;
    const char* text;
  };
  // The texts cover input that breaks off in the middle as well as valid JSON whose root is a list
  // or null instead of an object.
  for (Case c : {Case{"paragon", "{\"_coin\": 12"}, Case{"paragon", "[1,2]"}, Case{"data_tracking", "null"},
                 Case{"data_storymode", "{\"worldMap\":"}}) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.text);
    StartManager();
    store().SetString(c.key, c.text);
    Restart();

    std::vector<std::string> backups = KeysStartingWith(std::string(c.key) + "_backup_");
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(store().GetString(backups[0]), c.text);
    EXPECT_TRUE(Logged(backups[0]));
    EXPECT_NE(store().GetString(c.key), c.text);  // a fresh, readable record took its place
    // Whichever record was damaged, all three must be usable afterwards, which the next lines
    // check by their new-install values.
    EXPECT_EQ(Manager::database->Coin(), 100);
    EXPECT_EQ(manager->dataStory.worldMap.size(), 2u);
    EXPECT_EQ(manager->dataTracking.characters.size(), 4u);
    engine.Destroy(&manager->gameObject());
    // Two cases damage "paragon"; a backup left in the store would make the second one find two.
    store().DeleteAll();
  }
}

TEST_F(SavedData, ARecordThatIsNotTextIsKeptAsItWas) {
  for (const char* key : {"paragon", "data_tracking", "data_storymode"}) {
    SCOPED_TRACE(key);
    StartManager();
    store().SetInt(key, 5);
    Restart();
    std::vector<std::string> backups = KeysStartingWith(std::string(key) + "_backup_");
    ASSERT_EQ(backups.size(), 1u);
    // The backup keeps the int type, so the odd entry survives unchanged instead of being turned
    // into the text "5".
    EXPECT_EQ(store().Entry(backups[0])->type, eng::ValueType::Int);
    EXPECT_EQ(store().GetInt(backups[0]), 5);
    EXPECT_TRUE(Logged("its int value (5) is kept under '" + backups[0] + "'"));
    EXPECT_FALSE(store().GetString(key).empty());  // a fresh record took its place
    engine.Destroy(&manager->gameObject());
    store().DeleteAll();
  }
}

// A repaired record is stored at once: the next start reads it cleanly and keeps no second copy.
TEST_F(SavedData, ARepairedRecordIsStoredOnceSoTheNextStartIsClean) {
  struct Case {
    const char* key;
    std::function<void(json&)> damage;
  };
  // The kinds of damage are an id outside the catalogue, a character listed twice, a missing
  // character, text in place of a count, and a map number past the end.
  const Case cases[] = {
      {"paragon", [](json& r) { r["idWeapon"] = 99; }},
      {"paragon", [](json& r) { r["tempDictionary"].push_back(r["tempDictionary"][1]); }},
      {"paragon", [](json& r) { r["tempDictionary"].erase(1); }},
      {"data_tracking", [](json& r) { r["weapon"][0] = "many"; }},
      {"data_storymode", [](json& r) { r["curWorldMap"] = 40; }},
  };
  for (const Case& c : cases) {
    StartManager();
    json record = Stored(c.key);
    c.damage(record);
    SCOPED_TRACE(std::string(c.key) + " = " + record.dump());
    store().SetString(c.key, record.dump());
    Restart();
    ASSERT_EQ(KeysStartingWith(std::string(c.key) + "_backup_").size(), 1u);
    // The first restart repairs and logs. From here on, a new line or a second backup would mean
    // that the repaired form was not stored or is itself found faulty.
    logLines.clear();
    Restart();
    EXPECT_EQ(KeysStartingWith(std::string(c.key) + "_backup_").size(), 1u);
    // The streamed message is evaluated when the check fails, and then the list has a first line,
    // so front() is not called on an empty list.
    EXPECT_TRUE(logLines.empty()) << logLines.front();
    engine.Destroy(&manager->gameObject());
    store().DeleteAll();
  }
}

// Without the "FirstTime" marker the start counts as a new install and resets the coins to 100.
// The record with 4000 coins must still be there word for word under a backup key.
TEST_F(SavedData, LostFirstRunMarkerKeepsTheOldRecord) {
  StartManager();
  Manager::database->Coin(4000);
  manager->SaveData();
  std::string played = store().GetString("paragon");
  store().DeleteKey("FirstTime");
  Restart();
  EXPECT_EQ(Manager::database->Coin(), 100);
  std::vector<std::string> backups = KeysStartingWith("paragon_backup_");
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(store().GetString(backups[0]), played);
}

// Several kinds of damage go into one record to show that they are repaired one by one: the valid
// 4321 coins stay, and the whole original text ends up in a single backup.
TEST_F(SavedData, BadMembersFallBackButTheRestOfTheRecordStays) {
  StartManager();
  json record = Stored("paragon");
  record["_coin"] = 4321;
  record["_gem"] = "lots";         // wrong type
  record["countShowRate"] = 1e40;  // out of range
  record["idWeapon"] = 99;         // outside the catalogue
  record["idPet1"] = -3;
  record["control"] = 7;
  record["weapons"][1] = "broken";  // keeps its position
  record["idCharacter"] = std::string(100000, 'x');
  std::string text = record.dump();
  store().SetString("paragon", text);
  Restart();

  const Database& db = *Manager::database;
  EXPECT_EQ(db.Coin(), 4321);
  // A member of the wrong type falls back to 0, not to the 5 gems of a new install.
  EXPECT_EQ(db.Gem(), 0);
  EXPECT_EQ(db.countShowRate, 0);
  EXPECT_EQ(db.idWeapon, 0);
  EXPECT_EQ(db.idPet1, 0);
  EXPECT_EQ(db.idCharacter, "char_default");
  EXPECT_EQ(GameParameter::controllVersion, ControllVersion::TwoHand);
  ASSERT_EQ(db.weapons.size(), 5u);
  EXPECT_TRUE(db.weapons[0].isUnlock);
  // A new install owns this weapon, so the broken entry was replaced by a locked one. Dropping it
  // would leave four entries and move the later weapons down by one.
  EXPECT_FALSE(db.weapons[1].isUnlock);
  std::vector<std::string> backups = KeysStartingWith("paragon_backup_");
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(store().GetString(backups[0]), text);
}

// Level values are held to 0..3 and the list is filled up to ten entries, so 3, 9, -1 becomes 3,
// 3, 0 and seven more zeros. Map 4 does not exist when one map is stored, so curWorldMap returns
// to 0, and curProgress returns to 0 with it.
TEST_F(SavedData, DamagedStoryRecordIsMadeUsable) {
  StartManager();
  store().SetString("data_storymode", R"({"worldMap":[{"level":[3,9,-1]}],"curWorldMap":4,"curProgress":2})");
  Restart();
  const DataStory& story = manager->dataStory;
  ASSERT_EQ(story.worldMap.size(), 1u);  // a stored story is never given more maps
  EXPECT_EQ(story.worldMap[0].level, (std::vector<int>{3, 3, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(story.curWorldMap, 0);
  EXPECT_EQ(story.curProgress, 0);
  EXPECT_EQ(KeysStartingWith("data_storymode_backup_").size(), 1u);
}

// --- Tracking -----------------------------------------------------------------

TEST_F(SavedData, FavouriteTakesTheHigherIndexOnTies) {
  struct Case {
    std::vector<int> counts;
    int favourite;
  };
  // In {3, 5, 5, 1} the indexes 1 and 2 tie at 5, and 2 wins. By the same rule a list of zeros
  // gives its last index, while an empty list gives 0 although it has no element there.
  for (const Case& c : {Case{{3, 5, 5, 1}, 2}, Case{{0, 0, 0}, 2}, Case{{9, 1, 2}, 0}, Case{{}, 0}})
    EXPECT_EQ(DataTracking::FavouriteIndex(c.counts), c.favourite) << ::testing::PrintToString(c.counts);
}

// Writes each post as a line of text, so one comparison covers the kind, the arguments and the
// order.
struct Board : eng::Component, ILeaderboardReports {
  std::vector<std::string> posts;
  void PostScoreOnlineMode(const std::string& c, int w) override {
    posts.push_back("online " + c + " " + std::to_string(w));
  }
  void PostSurvivalMode(const std::string& c, int w) override {
    posts.push_back("survival " + c + " " + std::to_string(w));
  }
  void PostBestScore(int score) override { posts.push_back("best " + std::to_string(score)); }
};

TEST_F(SavedData, FinishedMatchesAreCountedStoredAndPosted) {
  StartManager();
  Board* board = engine.CreateObject("FacebookManager")->AddComponent<Board>();
  manager->SaveDataTrackingOnline("char_2", 3, true);
  manager->SaveDataTrackingOnline("char_unknown", 3, false);  // counted on index 0
  // Posts name the favourites and not what was just played. After this match the characters stand
  // at {2,0,1,0} and the weapons at {0,1,0,2,0}, so char_default and weapon 3 are posted although
  // weapon 1 was used. The next match makes the characters {2,0,2,0}, and the tie goes to char_2.
  // Its 5 rounds leave maxRound at 7.
  manager->SaveDataTrackingSurvival("char_unknown", 1, 7);
  manager->SaveDataTrackingSurvival("char_2", 4, 5);

  // {1,0,1,0} after the second match: the tie goes to char_2.
  EXPECT_EQ(board->posts, (std::vector<std::string>{"online char_2 3", "online char_2 3", "survival char_default 3",
                                                    "survival char_2 3"}));
  json t = Stored("data_tracking");
  EXPECT_EQ(t, json::parse(R"({"maxRound":7,"totalSurvival":2,"total":2,"totalWin":1,
                               "characters":[2,0,2,0],"weapon":[0,1,0,2,1]})"));
}

// Counts keep their index and zeros are added behind them: {0, 1} for two characters becomes {0,
// 1, 0, 0} for four.
TEST_F(SavedData, TrackingListsGrowWithTheCatalogue) {
  StartManager(SmallCatalogue(2));
  manager->SaveDataTrackingOnline("char_1", 0, true);
  Restart(SmallCatalogue(4));
  EXPECT_EQ(manager->dataTracking.characters, (std::vector<int>{0, 1, 0, 0}));
  EXPECT_EQ(manager->dataTracking.weapon.size(), 5u);
}

}  // namespace
