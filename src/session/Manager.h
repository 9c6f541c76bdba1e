#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Routine.h"
#include "platform/core/Singleton.h"
#include "session/DataStory.h"
#include "session/DataTracking.h"
#include "session/Database.h"
#include "session/GameMode.h"
#include "session/GameState.h"
#include "session/Setting.h"

namespace eng {
class FieldReader;
class RawImage;
class Sprite;
}  // namespace eng

// The one long-lived session: the saved records, the mode and state of play, the best-of-three
// score, trials, survival counters and caches that carry values from one round's scene to the next.
// It decides what happens when a round ends and offers small services to every screen.
class Manager : public eng::Singleton<Manager> {
 public:
  // Given with the app on the session manager's object. Without a "setting" field the catalogue
  // comes from content/settings.json.
  Setting setting;
  std::string characterAtlas = "characters";
  std::string weaponAtlas = "weapons";
  std::string wingAtlas = "loadout";
  std::string petAtlas = "loadout";
  bool isIos = false;

  static inline std::optional<Database> database;  // empty until loaded
  DataTracking dataTracking;
  DataStory dataStory;

  GameMode gameMode = GameMode::Story;
  GameState gameState = GameState::CountDown;
  bool isRandomWeapon = false;
  int totalCurCoinReward = 0;
  std::string idCurEnemyStory;
  int curBo = 0;
  int playerBo = 0;
  int enemyBo = 0;
  bool isShowStoryPopup = false;
  int scoreSurvival = 0;
  float lastTimePlayBo3 = 0;
  float factorHealthStory = 1;
  int indexMapSelected = 0;
  int indexLevelSelected = 0;
  float cacheHpEnemyRevival = 0;  // 0 = none
  bool isRevivalStoryOnce = false;
  int cacheMapRevivalStoryOnce = 0;
  bool isCacheMap = false;
  std::string idTempCharacter;
  int idTempWeapon = 0;
  bool isTryCharacer = false;
  bool isTryCharacer1 = false;
  bool isTryWeapon = false;
  bool isTryPlayer1 = false;
  int cacheWeaponOnline = 0;
  bool cacheWingOnline = false;
  int cachePetOnline = 0;
  float lastTimePlay = 0;
  float lastTimePlayLevel = 0;
  float scaleScreen = 1;
  int idMap = 0;
  int currentRound = 1;
  int currentKill = 0;
  float currentHeal = 1;
  bool firebaseIsReady = false;

  // Round and match flow ------------------------------------------------------
  // Only the first report of a round counts.
  void EndStoryMode(bool isPlayerWin);
  void ActionWhenEndRound(bool isPlayerWin);
  int GetScoreStory() const { return playerBo - enemyBo; }
  void ResetStory();
  void ResetSurvival();
  void RandomIdEnemy();
  // Loads after timeWait seconds of game time, only if "GamePlay" is still the active scene.
  void LoadScene(const std::string& sceneName, float timeWait);
  void StartStory();
  void WinStory();
  void LoseStory();
  int GetIndexStoryMode() const;
  // Stars of a level; 0 for a level the story record does not hold.
  int StoryStars(int map, int level) const;
  int GetCurrentIndexStoryMode() const;
  // The analytics play-mode type: NONE 0, _2player 1, _story 2, _online 3, _survival 4.
  int GetTypePlayMode() const;

  // Saved data ------------------------------------------------------------------
  void ReadData();
  void SaveData();
  void ReadDataTracking();
  // idWeapon is a weapon catalogue index.
  void SaveDataTrackingOnline(const std::string& idCharacter, int idWeapon, bool isWin);
  void SaveDataTrackingSurvival(const std::string& idCharacter, int idWeapon, int maxRound);
  void ReadDataStory();
  void SaveDataStory();
  // Null when the index is outside the catalogue or the record lacks that character.
  CharacterDB* GetCharacterByIndex(int index);
  // The record's own entries (not copies), in index order.
  std::vector<CharacterDB*> GetListWeaponNotUnlock();

  // Services ----------------------------------------------------------------------
  void ShowMessage(const std::string& msg);
  void CheckInternet(std::function<void()> hasConnected, std::function<void()> noInternet = {});
  static std::string ConvertTimeToString(int seconds);
  // Sent only once analytics are ready; dropped before.
  void LogFirebaseEvent(const std::string& eventName);
  // Icons from the atlases above; null (and a log line) when the atlas has no such sprite.
  const eng::Sprite* GetAvatarSprite(const std::string& id) const;
  const eng::Sprite* GetAvatarWeapon(int index) const;  // 0-based catalogue index
  const eng::Sprite* GetAvatarWing(int index) const;
  const eng::Sprite* GetAvatarPet(int index) const;
  // Shows the copy of the profile picture the menu saved as "avatarfb.png" in the data folder;
  // leaves the image as it is when there is none or it is not a readable picture.
  void SetAvatarLocal(eng::RawImage& image);

  // Engine hooks ------------------------------------------------------------------
  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnFrame() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  eng::Routine EndGameSequence();
  eng::Routine LoadSceneAfter(std::string sceneName, float timeWait);
  void CreatePlayerRecord();
  void CountMatch(const std::string& idCharacter, int idWeapon);
  std::string FavouriteCharacter() const;
  void SaveTrackingRecord();
  void AccountPlayTime();

  bool appPaused_ = false;
  std::string savedScene_;  // the scene whose start was saved
};
