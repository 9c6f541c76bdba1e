/*
 * Keeps the session alive across scene changes: it loads and stores the player, tracking and story
 * records, turns rounds into match results and offers small services to the screens. OnCreated
 * needs the catalogue in place before it reads the records, because they are sized and checked
 * against it. In a match, EndStoryMode filters the result, ActionWhenEndRound scores it, and then
 * a delayed scene load or EndGameSequence follows. Each record is JSON text under its own key, and
 * one that needs repair or replacement is first copied to a backup key.
 */
#include "session/Manager.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <span>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/Log.h"
#include "platform/net/Reachability.h"
#include "platform/render/Atlas.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/Toast.h"
#include "platform/store/DataFolder.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Png.h"
#include "platform/ui/RawImage.h"
#include "services/AdsManager.h"
#include "services/Constant.h"
#include "services/Feature_LEVEL_STORY.h"
#include "services/Feature_LEVEL_USER.h"
#include "services/Feature_PLAY_MODE.h"
#include "services/RemoteConfigControl.h"
#include "services/Tracker.h"
#include "services/USER_PROPERTIES.h"
#include "session/ControllVersion.h"
#include "session/CountUp.h"
#include "session/GameParameter.h"
#include "session/IDuelController.h"
#include "session/IGamePlayScreen.h"
#include "session/ILeaderboardReports.h"

namespace {
// Also serves as the test for a match being on screen: level play time, the end sequence and
// delayed loads all compare the active scene with it.
constexpr const char* kGamePlay = "GamePlay";
constexpr const char* kMenu = "Menu1";

eng::KeyValueStore& Store() {
  return eng::KeyValueStore::Main();
}

// Scene controllers that may not exist in this scene (or at all yet); never created on demand.
template <typename T>
T* FindIfPresent() {
  return eng::Engine::Get().FindObjectOfType<T>();
}

// Only lengthens: 3 entries padded to 5 gain two zeros, while 7 entries stay 7, so counts stored
// for a longer catalogue survive.
void PadZeros(std::vector<int>& list, size_t size) {
  if (list.size() < size) list.resize(size, 0);
}

// Carries two kinds of value: "1_win" or "1_lose" for the tutorial round, and a plain match count
// from EndGameSequence.
void LogLevelUser(const std::string& value) {
  Feature_LEVEL_USER e;
  e.value = value;
  Tracker::LogEvent(e);
}

// Fixed-width fields from year down to second make backup names sort by time. One second is the
// finest step, so KeepStored has to deal with a name that is already taken.
std::string UtcStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

// At most a few of the problems found, for the log.
std::string Summary(const std::vector<std::string>& problems) {
  // With 7 problems the text lists the first 5 and ends in "; and 2 more"; with exactly 5 nothing
  // is appended.
  constexpr size_t kShown = 5;
  std::string shown;
  for (size_t i = 0; i < problems.size() && i < kShown; ++i) shown += (i ? "; " : "") + problems[i];
  if (problems.size() > kShown) shown += fmt::format("; and {} more", problems.size() - kShown);
  return shown;
}

// Keeps a stored record under "<key>_backup_<UTC time>", exactly as stored whatever its type, before
// it is replaced or repaired, so nothing the player had is lost.
void KeepStored(const std::string& key, const std::string& why) {
  std::optional<eng::StoreEntry> entry = Store().Entry(key);
  if (!entry) return;
  std::string backup = key + "_backup_" + UtcStamp();
  // Two backups of one key within the same second would share a name; the second then gets the
  // suffix _2 and the third _3, so an earlier copy is not overwritten.
  for (int n = 2; Store().HasKey(backup); ++n) backup = key + "_backup_" + UtcStamp() + "_" + std::to_string(n);
  Store().CopyKey(key, backup);
  // Saved here, before the caller replaces the original, so that the copy does not depend on the
  // caller getting as far as its own save.
  Store().Save();
  // A string can be a whole record, so the log gives just its size; a value of another type is
  // printed itself.
  std::string kept = entry->type == eng::ValueType::String
                         ? fmt::format("its {} bytes are", entry->value.size())
                         : fmt::format("its {} value ({}) is", eng::ValueTypeName(entry->type), entry->value);
  eng::Log::Error("saved record '{}' {}; {} kept under '{}'", key, why, kept, backup);
}

// Also used for records that did parse but had members corrected. It must run while the key still
// holds the old text, because it copies from the store and not from memory.
void KeepUnreadable(const std::string& key, const std::vector<std::string>& problems) {
  KeepStored(key, "was not readable as stored (" + Summary(problems) + ")");
}

// The record's JSON text; nullopt, with the stored value kept aside, when it holds no text at all.
std::optional<std::string> RecordText(const std::string& key) {
  std::optional<eng::StoreEntry> entry = Store().Entry(key);
  if (entry && entry->type == eng::ValueType::String) return std::move(entry->value);
  // Callers check that the key exists first, so what arrives here is a value of another type. The
  // copy is made at this point, and callers must not make a second one.
  KeepStored(key, "does not hold text");
  return std::nullopt;
}
}  // namespace

// Engine hooks ------------------------------------------------------------------

void Manager::Load(eng::FieldReader& fields) {
  std::string settingFile;
  if (fields.Read("setting", settingFile)) setting = Setting::FromContent(settingFile);
  fields.Read("characterAtlas", characterAtlas);
  fields.Read("weaponAtlas", weaponAtlas);
  fields.Read("wingAtlas", wingAtlas);
  fields.Read("petAtlas", petAtlas);
  fields.Read("isIos", isIos);
}

void Manager::OnCreated() {
  engine().time.targetFrameRate = 50;
  // Rounds of one match are separated by scene loads; surviving them keeps the round scores and
  // the loaded records in memory.
  gameObject().DontDestroyOnLoad();
  // Has to precede the reads below: new records take their list sizes from the catalogue, and
  // stored ones are checked against it.
  if (setting.listIdCharacter.empty()) setting = Setting::FromContent();
  // Loaded here rather than at the first frame so every component that reaches the session, even in
  // its own creation, finds the records.
  if (!Store().HasKey(GameParameter::FirstTime))
    CreatePlayerRecord();
  else
    ReadData();
  ReadDataTracking();
  ReadDataStory();
}

void Manager::OnApplicationPause(bool paused) {
  // Remembered for OnApplicationQuit, which runs the pause path itself only if the app is not
  // already paused.
  appPaused_ = paused;
  if (!paused) return;
  // Accounted before saving, so the seconds survive the app being killed while paused.
  AccountPlayTime();
  SaveData();
}

void Manager::OnApplicationQuit() {
  // A phone always pauses an app before it ends; a desktop window is closed, or the process
  // signalled, without one, so the pause path runs here once.
  if (!appPaused_) OnApplicationPause(true);
  // Runs even after a pause has saved, which picks up changes made since then.
  SaveData();
}

void Manager::OnFrame() {
  // Every screen change is saved once its first frame runs.
  if (engine().activeSceneName() == savedScene_) return;
  // Compared by name, so loading the same scene again, as happens between rounds, does not cause
  // another save.
  savedScene_ = engine().activeSceneName();
  SaveData();
}

// Adds the time since the previous call and moves the mark, so two calls in a row count nothing
// twice: with the mark at 100 and the clock at 160, 60 is added and the mark becomes 160. The
// level time and its mark move only while the match scene is active.
void Manager::AccountPlayTime() {
  if (!database) return;
  float now = static_cast<float>(engine().time.time);
  database->TimePlay(database->TimePlay() + static_cast<int>(now - lastTimePlay));
  lastTimePlay = now;
  if (engine().activeSceneName() == kGamePlay) {
    database->TimePlayLevel(database->TimePlayLevel() + static_cast<int>(now - lastTimePlayLevel));
    lastTimePlayLevel = now;
  }
}

// Round and match flow ------------------------------------------------------

void Manager::EndStoryMode(bool isPlayerWin) {
  // Lets one result per round through: the first call moves the state on to EndGame, and a second
  // call for the same round ends here.
  if (gameState != GameState::Playing) return;
  // Set before the mode test, so a survival match is marked as ended too, although no round is
  // scored for it here.
  gameState = GameState::EndGame;
  bool knownMode = gameMode == GameMode::Story || gameMode == GameMode::QuickPlay || gameMode == GameMode::TwoPlayer;
  if (!knownMode) return;  // survival goes on in its own flow
  // With the enemy already at one round, this loss would decide the match, so a story player is
  // offered a revival first. The round stays unscored on this path, and ResetStory clears the flag
  // that limits the offer to once.
  if (!isPlayerWin && enemyBo == 1 && gameMode == GameMode::Story && !isRevivalStoryOnce) {
    if (auto* screen = FindIfPresent<IGamePlayScreen>()) screen->ShowCountDownSurvival(-1);
    return;
  }
  ActionWhenEndRound(isPlayerWin);
}

// A match goes to the first side with two rounds. After 1-1 a win gives 2-1 with curBo at 3 and
// ends it, while 1-0 only schedules the next round. The scores are raised before anything else
// because the branches below and EndGameSequence read them.
void Manager::ActionWhenEndRound(bool isPlayerWin) {
  ++curBo;
  ++(isPlayerWin ? playerBo : enemyBo);
  if (playerBo == 2 || enemyBo == 2) {
    if (isTryWeapon) {
      isTryWeapon = false;
      // The trial's side gets its own weapon back, so a rematch is not a second trial.
      if (auto* duel = FindIfPresent<IDuelController>(); duel && database) {
        // The controller counts weapons from 1 with 0 for random, which is how idWeaponGameplay is
        // kept: catalogue index 2 is passed as 3. Passing idWeapon would be off by one.
        duel->SetWeaponB(database->idWeaponGameplay);
        if (!isTryPlayer1) duel->SetWeaponR(database->idWeaponGameplay2);
      }
    }
    isTryCharacer = false;
    // The sequence begins with a two-second wait, so the story result below is recorded before any
    // end panel appears.
    StartRoutine(EndGameSequence());
    if (gameMode == GameMode::Story) {
      if (playerBo == 2) WinStory();
      if (enemyBo == 2) LoseStory();
    }
    // Lifts values up to 3 to 4 and leaves higher ones alone, so later matches change nothing
    // here.
    if (database && database->countPlayNoAds <= 3) database->countPlayNoAds = 4;
  } else if (database && database->isFirstTut) {
    LoadScene(kGamePlay, 2);
  } else {
    // The tutorial match lasts one round.
    LogLevelUser(isPlayerWin ? "1_win" : "1_lose");
    // Calls the engine's load directly, so neither the active-scene check nor the ad step of
    // LoadSceneAfter applies to the way back from the tutorial.
    Invoke(
        [this] {
          isTryWeapon = false;
          engine().LoadScene(kMenu);
        },
        2.5f);
  }
  // Reached after decided and undecided rounds alike, with the scores already updated.
  if (auto* screen = FindIfPresent<IGamePlayScreen>()) {
    screen->CaculateTotalCoinReward(isPlayerWin);
    screen->ShowTextWinLose(isPlayerWin);
  }
}

// The camera moves after 2 seconds and the end panel opens after 3.5. The winner is read from
// playerBo at each step: the match is over, so a value of 2 means player 1 won.
eng::Routine Manager::EndGameSequence() {
  co_await eng::WaitSeconds{2};
  // A player who has left the match by now gets no end panel, and the match is not added to
  // Count_Bo either.
  if (engine().activeSceneName() != kGamePlay) co_return;
  if (auto* screen = FindIfPresent<IGamePlayScreen>()) screen->ProcessCameraEndGame(playerBo == 2);
  co_await eng::WaitSeconds{1.5f};
  // An absent counter reads as 1, the same number the tutorial result carries in its log value.
  int count = Store().GetInt(GameParameter::Count_Bo, 1);
  CountUp(count);
  Store().SetInt(GameParameter::Count_Bo, count);
  Store().Save();
  LogLevelUser(std::to_string(count));
  // Looked up again instead of reusing the earlier pointer, because the scene may have changed
  // during the second wait and destroyed that screen.
  if (auto* screen = FindIfPresent<IGamePlayScreen>()) {
    if (gameMode == GameMode::TwoPlayer)
      screen->ShowEndGameMultiplayerMode(playerBo == 2);
    else
      screen->ShowEndGameStoryMode(playerBo == 2);
  }
}

// Clears the scores and the used revival of the previous match. gameMode must be set before the
// call, because the start event logged here takes its mode from it.
void Manager::ResetStory() {
  curBo = playerBo = enemyBo = totalCurCoinReward = 0;
  isRevivalStoryOnce = false;
  Feature_PLAY_MODE e;
  e.action_type = Feature_PLAY_MODE::ACTION_TYPE::_start;
  // The number is cast straight to the analytics enum, so GetTypePlayMode and TYPE_MODE must keep
  // the same numbering.
  e.type_mode = static_cast<Feature_PLAY_MODE::TYPE_MODE>(GetTypePlayMode());
  Tracker::LogEvent(e);
}

void Manager::ResetSurvival() {
  currentRound = 1;
  currentKill = 0;
  currentHeal = 1;
}

void Manager::RandomIdEnemy() {
  const auto& ids = setting.listIdCharacter;
  if (!ids.empty()) idCurEnemyStory = ids[engine().random.Range(0, static_cast<int>(ids.size()))];
  // Overrides the draw made above: while isIos is set and the remote value is 0, every call ends
  // with this one enemy. Otherwise an empty catalogue leaves the previous enemy in place.
  if (isIos && RemoteConfigControl::Current(&RemoteConfigControl::ios) == 0) idCurEnemyStory = "char_default";
}

void Manager::LoadScene(const std::string& sceneName, float timeWait) {
  StartRoutine(LoadSceneAfter(sceneName, timeWait));
}

// The name is taken by value because the routine resumes after its caller has returned, when a
// reference could dangle.
eng::Routine Manager::LoadSceneAfter(std::string sceneName, float timeWait) {
  co_await eng::WaitSeconds{timeWait};
  // If the player went to the menu during the wait, the load would pull them back into a match.
  if (engine().activeSceneName() != kGamePlay) {
    eng::Log::Info("delayed load of '{}' dropped: the scene '{}' is active now", sceneName, engine().activeSceneName());
    co_return;
  }
  // Holds its own copy of the name and does not use this, since the ads manager may call it after
  // the routine has ended.
  auto load = [sceneName] { eng::Engine::Get().LoadScene(sceneName); };
  AdsManager* ads = AdsManager::instance.get();
  if (database && database->isFirstTut && ads)
    ads->ShowAdUnit(load, Tessera::Constant::FORCEADS_END_ROUND);
  else
    load();
}

namespace {
void LogLevelStory(Feature_LEVEL_STORY::ACTION_TYPE action, int number, int stars,
                   Feature_LEVEL_STORY::STATUS status = Feature_LEVEL_STORY::STATUS::NONE) {
  Feature_LEVEL_STORY e;
  e.value = std::to_string(number);
  e.action_type = action;
  // Clamped before the cast, so a stored count of 5 is logged as 3.
  e.star = static_cast<Feature_LEVEL_STORY::STAR>(std::clamp(stars, 0, 3));
  e.status = status;
  Tracker::LogEvent(e);
}
}  // namespace

// A map or level that the record does not reach reads as 0 stars, the same as one not yet won, so
// a short record needs no padding before it is read.
int Manager::StoryStars(int map, int level) const {
  if (map < 0 || level < 0 || map >= static_cast<int>(dataStory.worldMap.size())) return 0;
  const std::vector<int>& levels = dataStory.worldMap[map].level;
  return level < static_cast<int>(levels.size()) ? levels[level] : 0;
}

void Manager::StartStory() {
  LogLevelStory(Feature_LEVEL_STORY::ACTION_TYPE::_start, GetIndexStoryMode(),
                StoryStars(indexMapSelected, indexLevelSelected));
}

void Manager::WinStory() {
  int m = indexMapSelected, l = indexLevelSelected;
  // Checked against the campaign and not the record, which may be shorter; the checks also keep
  // the resizing below within campaign size.
  if (m < 0 || l < 0 || m >= setting.totalWorldMapStory || l >= setting.totalEnemyStory) {
    eng::Log::Warn("WinStory: level {} of map {} is not in the campaign; nothing recorded", l, m);
    return;
  }
  int stars = StoryStars(m, l);
  // Each win adds one star up to 3: 0 becomes 1, then 2, then 3. A further win changes neither
  // stars, reward nor progress.
  if (stars <= 2) {
    // A record shorter than the campaign only grows where a star must be kept; it is never cut.
    if (m >= static_cast<int>(dataStory.worldMap.size())) dataStory.worldMap.resize(m + 1);
    std::vector<int>& levels = dataStory.worldMap[m].level;
    if (l >= static_cast<int>(levels.size())) levels.resize(l + 1, 0);
    levels[l] = stars + 1;
    ++dataStory.progressReward;
    // Only a win on the furthest open level moves progress; replaying an earlier one just adds its
    // star and reward.
    if (m == dataStory.curWorldMap && l == dataStory.curProgress) {
      // With 10 levels a map, winning level 9 of map 0 opens level 0 of map 1. The last level of
      // the last map leaves the position as it is and sets end_story instead.
      if (dataStory.curProgress < setting.totalEnemyStory - 1) {
        ++dataStory.curProgress;
      } else if (dataStory.curWorldMap < setting.totalWorldMapStory - 1) {
        ++dataStory.curWorldMap;
        dataStory.curProgress = 0;
      } else {
        Store().SetInt(GameParameter::end_story, 1);
      }
      USER_PROPERTIES property;
      property.user_properties = USER_PROPERTIES_TYPE::level_story;
      property.value = std::to_string(dataStory.curProgress + dataStory.curWorldMap * setting.totalEnemyStory);
      Tracker::SetUserProperties(property);
    }
  }
  // Its store save also writes out end_story, which is set above without a save of its own.
  SaveDataStory();
  LogLevelStory(Feature_LEVEL_STORY::ACTION_TYPE::_end, GetIndexStoryMode(), StoryStars(m, l),
                Feature_LEVEL_STORY::STATUS::_win);
}

void Manager::LoseStory() {
  LogLevelStory(Feature_LEVEL_STORY::ACTION_TYPE::_end, GetIndexStoryMode(),
                StoryStars(indexMapSelected, indexLevelSelected), Feature_LEVEL_STORY::STATUS::_lose);
}

// Progress as one number across maps, counted from 0: with 10 levels a map, map 2 and level 3 give
// 23. GetCurrentIndexStoryMode does the same sum for the selected level, which may be an earlier
// one.
int Manager::GetIndexStoryMode() const {
  return dataStory.curProgress + dataStory.curWorldMap * setting.totalEnemyStory;
}

int Manager::GetCurrentIndexStoryMode() const {
  return indexLevelSelected + indexMapSelected * setting.totalEnemyStory;
}

// These numbers differ from the GameMode values (Story is 0 there and 2 here), so casting gameMode
// directly would report the wrong mode.
int Manager::GetTypePlayMode() const {
  switch (gameMode) {
    case GameMode::TwoPlayer:
      return 1;
    case GameMode::Story:
      return 2;
    case GameMode::QuickPlay:
      return 3;
    case GameMode::Survival:
      return 4;
  }
  // Reached only by a value outside the enum. Without a default case, the compiler can warn when a
  // new mode is not handled.
  return 0;
}

// Saved data ------------------------------------------------------------------

void Manager::CreatePlayerRecord() {
  // A first run over a stored record (its marker lost) must not silently replace it.
  if (Store().HasKey(GameParameter::paragon))
    KeepStored(GameParameter::paragon, "is replaced by a new record, as the key FirstTime is missing");
  Store().SetInt(GameParameter::FirstTime, 1);
  // The new record already has its pet list, so ReadData must not take it for one from before
  // pets. SaveData below writes out both markers together with the record.
  Store().SetInt(GameParameter::AddPet, 1);
  database = Database::CreateNew(setting);
  SaveData();
}

void Manager::ReadData() {
  if (!Store().HasKey(GameParameter::paragon)) {
    eng::Log::Warn("no player record is stored although this is not a first run; starting a new one");
    CreatePlayerRecord();
    return;
  }
  std::optional<std::string> text = RecordText(GameParameter::paragon);
  std::vector<std::string> problems;
  std::optional<Database> parsed = text ? Database::Parse(*text, problems) : std::nullopt;
  if (!parsed) {
    // A value that was not text has already been kept by RecordText, so only text that failed to
    // parse is copied here.
    if (text) KeepUnreadable(GameParameter::paragon, problems);
    // The copy exists by now; removing the key stops CreatePlayerRecord from finding the old value
    // and backing it up a second time.
    Store().DeleteKey(GameParameter::paragon);
    CreatePlayerRecord();
    return;
  }
  database = std::move(parsed);
  // Padding comes first, so that CheckReferences judges the stored choices against lists of full
  // length.
  database->BringUpToCatalogue(setting);
  database->CheckReferences(setting, problems);
  // SaveData copies the scheme the other way, so a save between loading and this line would
  // replace the player's stored choice with the running default.
  GameParameter::controllVersion = static_cast<ControllVersion>(database->control);
  bool beforePets = !Store().HasKey(GameParameter::AddPet);
  // A record from before pets: its pet list was just sized to the catalogue.
  if (beforePets) Store().SetInt(GameParameter::AddPet, 1);
  // A repaired record is stored at once, so the next start reads it cleanly.
  if (!problems.empty()) KeepUnreadable(GameParameter::paragon, problems);
  // Must follow the backup, because it overwrites the text the backup is copied from.
  if (beforePets || !problems.empty()) SaveData();
}

void Manager::SaveData() {
  // Until a record is loaded, a save must leave the stored one untouched.
  if (!database) return;
  // A two-player match only borrows the one-hand scheme; the player's own choice is what is kept.
  ControllVersion own = GameParameter::epControll2Player ? ControllVersion::TwoHand : GameParameter::controllVersion;
  database->control = static_cast<int>(own);
  Store().SetString(GameParameter::paragon, database->ToJson());
  Store().Save();
}

void Manager::ReadDataTracking() {
  auto fresh = [this] {
    dataTracking = DataTracking{};
    dataTracking.characters.assign(setting.listIdCharacter.size(), 0);
    dataTracking.weapon.assign(setting.listIdWeapon.size(), 0);
    SaveTrackingRecord();
  };
  if (!Store().HasKey(GameParameter::data_tracking)) return fresh();
  std::optional<std::string> text = RecordText(GameParameter::data_tracking);
  if (!text) return fresh();
  std::vector<std::string> problems;
  std::optional<DataTracking> parsed = DataTracking::Parse(*text, problems);
  // Done before parsed is tested, because both ways on, a fresh record or a repaired one,
  // overwrite the stored text.
  if (!problems.empty()) KeepUnreadable(GameParameter::data_tracking, problems);
  if (!parsed) return fresh();
  dataTracking = std::move(*parsed);
  // Counts belong to catalogue entries by position, so entries added to the catalogue need a zero
  // here before CountMatch can count them. Padding alone is not saved; it is stored with the next
  // match.
  PadZeros(dataTracking.characters, setting.listIdCharacter.size());
  PadZeros(dataTracking.weapon, setting.listIdWeapon.size());
  // A repaired record is stored at once, so the next start reads it cleanly.
  if (!problems.empty()) SaveTrackingRecord();
}

void Manager::SaveTrackingRecord() {
  Store().SetString(GameParameter::data_tracking, dataTracking.ToJson());
  Store().Save();
}

// Finds the character's position by id, taking the first if an id occurs twice; an id not in the
// catalogue counts for entry 0. A weapon index outside the list is only logged, and the character
// is counted all the same.
void Manager::CountMatch(const std::string& idCharacter, int idWeapon) {
  const auto& ids = setting.listIdCharacter;
  size_t index = 0;
  for (size_t i = 0; i < ids.size(); ++i)
    if (ids[i] == idCharacter) {
      index = i;
      break;
    }
  if (index < dataTracking.characters.size()) CountUp(dataTracking.characters[index]);
  if (idWeapon >= 0 && idWeapon < static_cast<int>(dataTracking.weapon.size()))
    CountUp(dataTracking.weapon[idWeapon]);
  else
    eng::Log::Warn("match not counted for weapon index {}: outside the catalogue", idWeapon);
}

std::string Manager::FavouriteCharacter() const {
  const auto& ids = setting.listIdCharacter;
  if (ids.empty()) return "";
  // A stored list longer than the catalogue can't name its extra characters; they don't compete.
  std::span<const int> counts(dataTracking.characters);
  // With 12 stored counts and 10 ids, just the first 10 are compared, so the result can index ids.
  int index = DataTracking::FavouriteIndex(counts.first(std::min(counts.size(), ids.size())));
  return ids[index];
}

// The match is counted before the report, so the favourites sent include it. A loss raises only
// the total, and the record is saved whether or not a leaderboard is in the scene.
void Manager::SaveDataTrackingOnline(const std::string& idCharacter, int idWeapon, bool isWin) {
  CountUp(dataTracking.total);
  if (isWin) CountUp(dataTracking.totalWin);
  CountMatch(idCharacter, idWeapon);
  SaveTrackingRecord();
  if (auto* board = FindIfPresent<ILeaderboardReports>())
    board->PostScoreOnlineMode(FavouriteCharacter(), DataTracking::FavouriteIndex(dataTracking.weapon));
}

void Manager::SaveDataTrackingSurvival(const std::string& idCharacter, int idWeapon, int maxRound) {
  CountUp(dataTracking.totalSurvival);
  // A best of 7 stays 7 after a run of 5 and becomes 9 after a run of 9.
  dataTracking.maxRound = std::max(dataTracking.maxRound, maxRound);
  CountMatch(idCharacter, idWeapon);
  if (auto* board = FindIfPresent<ILeaderboardReports>())
    board->PostSurvivalMode(FavouriteCharacter(), DataTracking::FavouriteIndex(dataTracking.weapon));
  SaveTrackingRecord();
}

void Manager::ReadDataStory() {
  auto fresh = [this] {
    dataStory = DataStory::CreateNew(setting);
    SaveDataStory();
  };
  if (!Store().HasKey(GameParameter::data_storymode)) return fresh();
  std::optional<std::string> text = RecordText(GameParameter::data_storymode);
  if (!text) return fresh();
  std::vector<std::string> problems;
  std::optional<DataStory> parsed = DataStory::Parse(*text, problems);
  // Its findings join the parser's in one list, so either kind leads to a backup and a rewrite.
  if (parsed) parsed->CheckReferences(setting, problems);
  if (!problems.empty()) KeepUnreadable(GameParameter::data_storymode, problems);
  if (!parsed) return fresh();
  dataStory = std::move(*parsed);
  if (!problems.empty()) SaveDataStory();
}

void Manager::SaveDataStory() {
  Store().SetString(GameParameter::data_storymode, dataStory.ToJson());
  Store().Save();
}

// Goes from position to id to stored entry, as entries are found by id. The pointer leads into the
// live record: changes through it are kept at the next save, and it must not be held after the
// record is replaced.
CharacterDB* Manager::GetCharacterByIndex(int index) {
  if (!database || index < 0 || index >= static_cast<int>(setting.listIdCharacter.size())) return nullptr;
  return database->characters.Find(setting.listIdCharacter[index]);
}

// The pointers lead into database->weapons, so unlocking through them changes the record itself;
// they become invalid when that list is resized or the record replaced.
std::vector<CharacterDB*> Manager::GetListWeaponNotUnlock() {
  std::vector<CharacterDB*> out;
  if (!database) return out;
  for (auto& w : database->weapons)
    if (!w.isUnlock) out.push_back(&w);
  return out;
}

// Services ----------------------------------------------------------------------

void Manager::ShowMessage(const std::string& msg) {
  eng::Toast::Show(msg);
}

// An empty hasConnected is skipped without a word, while the standard message appears only when no
// noInternet handler was given.
void Manager::CheckInternet(std::function<void()> hasConnected, std::function<void()> noInternet) {
  if (eng::Reachability::IsReachable()) {
    if (hasConnected) hasConnected();
  } else if (noInternet) {
    noInternet();
  } else {
    ShowMessage("No internet connection!");
  }
}

// 3725 gives 01:02:05. Hours do not wrap into days, so 90000 gives 25:00:00.
std::string Manager::ConvertTimeToString(int seconds) {
  int hours = seconds / 3600;
  int minutes = seconds % 3600 / 60;
  int rest = seconds % 60;
  return fmt::format("{:02}:{:02}:{:02}", hours, minutes, rest);
}

void Manager::LogFirebaseEvent(const std::string& eventName) {
  // Events sent before the flag is set are dropped, not queued.
  if (!firebaseIsReady) return;
  if (eng::AnalyticsService* analytics = eng::AnalyticsService::Find()) analytics->LogEvent(eventName);
}

const eng::Sprite* Manager::GetAvatarSprite(const std::string& id) const {
  return eng::Atlas::Lookup(characterAtlas + "/" + id);
}

// Weapon pictures are numbered from 1, so index 0 looks up "_1". Wings and pets below use the
// index unchanged, so 0 looks up "wing0" or "pet0".
const eng::Sprite* Manager::GetAvatarWeapon(int index) const {
  return eng::Atlas::Lookup(weaponAtlas + "/_" + std::to_string(index + 1));
}

const eng::Sprite* Manager::GetAvatarWing(int index) const {
  return eng::Atlas::Lookup(wingAtlas + "/wing" + std::to_string(index));
}

const eng::Sprite* Manager::GetAvatarPet(int index) const {
  return eng::Atlas::Lookup(petAtlas + "/pet" + std::to_string(index));
}

void Manager::SetAvatarLocal(eng::RawImage& image) {
  std::optional<std::vector<uint8_t>> bytes = eng::DataFolder::ReadBytes("avatarfb.png");
  // With no saved picture the image keeps what it shows. A file that does not decode has the same
  // result but is logged, since the image is replaced only after a successful decode.
  if (!bytes) return;
  std::optional<eng::Image> picture = eng::Png::Decode(*bytes);
  if (!picture) {
    eng::Log::Warn("the saved profile picture avatarfb.png is not a readable PNG; not shown");
    return;
  }
  image.SetImage(std::move(*picture));
}
