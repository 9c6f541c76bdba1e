/*
 * Turns game happenings into named analytics events whose parameters are text. The specific
 * methods build their parameter lists with MakeParam and hand them to the two-argument
 * LogFirebaseEvent, which drops the event until the tracker is ready. The level events read the
 * session manager, the saved record and the weapon in hand at the moment of the call, so they must
 * be called while the match's state still stands. Finishing a match also feeds the play
 * statistics, whether or not the event went out.
 */
#include "services/Constant.h"

#include <fmt/format.h>

#include "duel/match/GameManager.h"
#include "duel/match/weaponChoose.h"
#include "platform/services/AnalyticsService.h"
#include "services/SessionLookup.h"
#include "services/TrackerController.h"
#include "session/Manager.h"

namespace Tessera {

namespace {

// The switch has no default; a mode outside the four cases is reported as empty text.
const char* StatusMode(GameMode mode) {
  switch (mode) {
    case GameMode::Story:
      return "story_mode";
    case GameMode::Survival:
      return "survival";
    case GameMode::QuickPlay:
      return "quick_play";
    case GameMode::TwoPlayer:
      return "two_player";
  }
  return "";
}

// The weapon number player 1 holds this round: a random draw or a trial is what the fighter
// actually has, not the record's choice, which stands in only before anything is equipped.
int HeldWeaponNumber(const Database& record) {
  // HasInstance is asked before Instance is used. An equipped number of 0 or below counts as
  // nothing equipped and falls through to the record.
  if (weaponChoose::HasInstance())
    if (int held = weaponChoose::Instance()->equippedNumber1; held > 0) return held;
  return record.idWeaponGameplay;
}

// Player 1's gameplay weapon as the catalogue names it.
std::string WeaponName(const Manager& manager, int weaponNumber) {
  // Weapon numbers start at 1 while the list starts at 0, so number 3 reads names[2] and 0 is kept
  // for the random choice. A number outside the list is sent as digits: with 10 names, 11 becomes
  // "11".
  if (weaponNumber == 0) return "Random Weapon";
  const auto& names = manager.setting.listIdWeapon;
  if (weaponNumber > 0 && weaponNumber <= static_cast<int>(names.size())) return names[weaponNumber - 1];
  return std::to_string(weaponNumber);
}

}  // namespace

void Constant::LogFirebaseEvent(const std::string& eventName) {
  if (Manager* manager = FindSessionManager()) manager->LogFirebaseEvent(eventName);
}

void Constant::LogFirebaseEvent(const std::string& eventName, const std::vector<eng::AnalyticsParameter>& pairs) {
  // Readiness is tested before the service is looked up, and an event that comes too early is not
  // queued for later.
  if (!TrackerController::IsReady()) return;
  if (eng::AnalyticsService* analytics = eng::AnalyticsService::Find()) analytics->LogEvent(eventName, pairs);
}

void Constant::SendUserProperty(const std::string& name, const std::string& value) {
  if (eng::AnalyticsService* analytics = eng::AnalyticsService::Find()) analytics->SetUserProperty(name, value);
}

void Constant::LogUIInteraction(const std::string& action_name, const std::string& value,
                                const std::string& status_location) {
  LogFirebaseEvent("ui_interaction", {MakeParam("action_name", action_name), MakeParam("value", value),
                                      MakeParam("status_location", status_location)});
}

void Constant::LogCoinFlow(const std::string& action_name, const std::string& action_type, int value_coin) {
  LogFirebaseEvent("coin_flow", {MakeParam("action_name", action_name), MakeParam("action_type", action_type),
                                 MakeParam("value", value_coin)});
}

void Constant::LogGemFlow(const std::string& action_name, const std::string& action_type, int value_gem) {
  LogFirebaseEvent("gem_flow", {MakeParam("action_name", action_name), MakeParam("action_type", action_type),
                                MakeParam("value", value_gem)});
}

void Constant::LogAdsImpression(bool isRewarded, const std::string& adPosition, bool adStatus) {
  // The flags go out as the words "True" and "False", not as numbers, and status_internet is the
  // fixed text "1".
  LogFirebaseEvent(
      "ads_impress",
      {MakeParam("action_name", isRewarded ? "ads_reward" : "force_ads"), MakeParam("status_Ad_position", adPosition),
       MakeParam("status_Ads", adStatus ? "True" : "False"), MakeParam("status_internet", "1")});
}

void Constant::LogStoryMode() {
  Manager* manager = FindSessionManager();
  if (!manager) return;
  LogFirebaseEvent("play_story_mode", {MakeParam("level", manager->GetCurrentIndexStoryMode() + 1)});
}

// Without a manager or a loaded record nothing is sent, not even the story event. The two story
// numbers differ by one: at index 4, play_story_mode carries level "5" while level_status carries
// value "4".
void Constant::LogLevelStatusEnterMode() {
  Manager* manager = FindSessionManager();
  if (!manager || !Manager::database) return;
  if (manager->gameMode == GameMode::Story) LogStoryMode();
  const Database& record = *Manager::database;
  LogFirebaseEvent("level_status",
                   {MakeParam("action_name", "enter_level"), MakeParam("status_mode", StatusMode(manager->gameMode)),
                    MakeParam("value", manager->GetCurrentIndexStoryMode()),
                    MakeParam("weapon", WeaponName(*manager, HeldWeaponNumber(record))),
                    MakeParam("character", record.idCharacter), MakeParam("map", manager->idMap)});
}

// The early return for a missing manager or record skips the statistics as well as the event.
void Constant::LogLevelStatusFinishMode(int value, bool isWin) {
  Manager* manager = FindSessionManager();
  if (!manager || !Manager::database) return;
  const Database& record = *Manager::database;
  GameMode mode = manager->gameMode;
  int held = HeldWeaponNumber(record);
  // Only the reported status is forced to a loss in survival; quick play's statistics below take
  // isWin as passed.
  bool won = isWin && mode != GameMode::Survival;
  // Stays empty for survival and two-player, and for quick play when no duel exists.
  std::string difficulty;
  if (mode == GameMode::Story) {
    difficulty = std::to_string(manager->GetCurrentIndexStoryMode());
  } else if (mode == GameMode::QuickPlay) {
    if (GameManager* duel = GameManager::instance.get()) difficulty = std::to_string(duel->AiLevel);
  }
  LogFirebaseEvent("level_status",
                   {MakeParam("action_name", "finish_level"), MakeParam("status_mode", StatusMode(mode)),
                    MakeParam("value", value), MakeParam("weapon", WeaponName(*manager, held)),
                    MakeParam("character", record.idCharacter), MakeParam("status", won ? "win" : "lose"),
                    MakeParam("difficulty", difficulty), MakeParam("map", manager->idMap)});

  // Counting does not wait for analytics: it feeds the saved statistics and the leaderboard.
  int weaponIndex = held > 0 ? held - 1 : 0;
  std::string idCharacter = record.idCharacter;
  // Story and two-player matches save nothing here.
  if (mode == GameMode::Survival)
    manager->SaveDataTrackingSurvival(idCharacter, weaponIndex, manager->currentRound);
  else if (mode == GameMode::QuickPlay)
    manager->SaveDataTrackingOnline(idCharacter, weaponIndex, isWin);
}

eng::AnalyticsParameter Constant::MakeParam(const std::string& name, const std::string& value) {
  return {name, value};
}

eng::AnalyticsParameter Constant::MakeParam(const std::string& name, const char* value) {
  return {name, value};
}

eng::AnalyticsParameter Constant::MakeParam(const std::string& name, int value) {
  return {name, std::to_string(value)};
}

// The "{}" format gives the shortest text that reads back as the same number: 0.1 becomes "0.1",
// where std::to_string would give "0.100000".
eng::AnalyticsParameter Constant::MakeParam(const std::string& name, double value) {
  return {name, fmt::format("{}", value)};
}

}  // namespace Tessera
