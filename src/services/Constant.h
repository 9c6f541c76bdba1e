#pragma once
#include <string>
#include <vector>

#include "platform/services/AnalyticsParameter.h"

namespace Tessera {

// Builds and sends the analytics events that have no typed record, sends user properties by
// name, and names the ad placements and user properties. Events wait for analytics readiness
// (the session manager's firebaseIsReady) and are dropped before it; SendUserProperty is not.
class Constant {
 public:
  // User properties sent by name.
  static constexpr const char* CURRENT_COIN = "current_coin";
  static constexpr const char* TOTAL_COIN = "total_coin";
  static constexpr const char* SPEND_COIN = "spend_coin";
  static constexpr const char* CURRENT_GEM = "current_gem";
  static constexpr const char* TIME_PLAY = "time_play";
  static constexpr const char* TIME_PLAY_LEVEL = "time_play_level";
  static constexpr const char* ADS_COUNT = "ads_count";
  static constexpr const char* SOCIAL_ID = "social_id";

  // Interstitial placements.
  static constexpr const char* FORCEADS_OPEN_GAME = "fa_open_game";
  static constexpr const char* FORCEADS_END_ROUND = "fa_end_round";
  static constexpr const char* FORCEADS_STORY_MODE = "fa_story_mode";
  static constexpr const char* FORCEADS_QUICK_MODE = "fa_quick_mode";
  static constexpr const char* FORCEADS_SURVIVAL_MODE = "fa_survival_mode";
  static constexpr const char* FORCEADS_2PLAYER_MODE = "fa_2player_mode";
  static constexpr const char* FORCEADS_PAUSE_GAME = "fa_pause_game";
  static constexpr const char* FORCEADS_CLICK_EMOJI = "fa_click_emoji";
  static constexpr const char* FORCEADS_ENDROUND_SURVIVAL = "fa_endround_survival";
  static constexpr const char* FORCEADS_CLICK_SURVIVAL = "fa_click_survival";
  static constexpr const char* FORCEADS_CLICK_2PLAYER = "fa_click_2player";
  static constexpr const char* FORCEADS_CLOSE_SETTING = "fa_close_setting";
  static constexpr const char* FORCEADS_CLOSE_RANKING = "fa_close_ranking";
  static constexpr const char* FORCEADS_START_STORYMODE = "fa_start_storymode";
  static constexpr const char* FORCEADS_CLOSE_STORYMODE = "fa_close_storymode";
  static constexpr const char* FORCEADS_CLOSE_SLOTMACHINE = "fa_close_slotmachine";

  // Rewarded-video placements.
  static constexpr const char* REWARDADS_UNLOCK_CHARACTER = "ra_unlock_character";
  static constexpr const char* REWARDADS_UNLOCK_WEAPON = "ra_unlock_weapon";
  static constexpr const char* REWARDADS_UNLOCK_WING = "ra_unlock_wing";
  static constexpr const char* REWARDADS_UNLOCK_PET = "ra_unlock_pet";
  static constexpr const char* REWARDADS_TRY_CHARACTER = "ra_try_character";
  static constexpr const char* REWARDADS_TRY_WEAPON = "ra_try_weapon";
  static constexpr const char* REWARDADS_FREEWEAPON_SHOP = "ra_freeweapon_shop";
  static constexpr const char* REWARDADS_OPEN_FREE_CHEST = "ra_open_free_chest";
  static constexpr const char* REWARDADS_REOPEN_FREE_CHEST = "ra_reopen_free_chest";
  static constexpr const char* REWARDADS_OPEN_X3_REWARDLOGIN = "ra_open_x3_rewardlogin";
  static constexpr const char* REWARDADS_FREE_COIN_MENU = "ra_free_coin_menu";
  static constexpr const char* REWARDADS_X2COIN_STORY_MODE = "ra_x2coin_story_mode";
  static constexpr const char* REWARDADS_X2COIN_QUICK_MODE = "ra_x2coin_quick_mode";
  static constexpr const char* REWARDADS_X2COIN_SURVIVAL_MODE = "ra_x2coin_survival_mode";
  static constexpr const char* REWARDADS_X2COIN_2PLAYER_MODE = "ra_x2coin_2player_mode";
  static constexpr const char* REWARDADS_REVIVAL_STORY_MODE = "ra_revival_story_mode";
  static constexpr const char* REWARDADS_REVIVAL_SURVIVAL_MODE = "ra_revival_survival_mode";
  static constexpr const char* REWARDADS_TRY_CHARACTER_WEAPON_INGAME = "ra_try_character_weapon_ingame";
  static constexpr const char* REWARDADS_HEADLING_SURVIVAL = "ra_headling_survival";

  // A plain event, through the session manager's LogFirebaseEvent.
  static void LogFirebaseEvent(const std::string& eventName);
  // An event with text parameters, in the given order.
  static void LogFirebaseEvent(const std::string& eventName, const std::vector<eng::AnalyticsParameter>& pairs);
  // Sent at once, ready or not.
  static void SendUserProperty(const std::string& name, const std::string& value);

  // "ui_interaction": action_name is the screen ("menu", "game_play"), value "click",
  // status_location the control.
  static void LogUIInteraction(const std::string& action_name, const std::string& value,
                               const std::string& status_location);
  // "coin_flow" / "gem_flow": source, "in" or "out", amount.
  static void LogCoinFlow(const std::string& action_name, const std::string& action_type, int value_coin);
  static void LogGemFlow(const std::string& action_name, const std::string& action_type, int value_gem);
  // "ads_impress": every ad outcome, shown or not.
  static void LogAdsImpression(bool isRewarded, const std::string& adPosition, bool adStatus);
  // "level_status" when a match begins; in story mode "play_story_mode" goes just before it.
  static void LogLevelStatusEnterMode();
  // "level_status" when a match ends. value is the story progress index, or the survival score
  // (survival always reports "lose"). Survival and quick play also count the result in the
  // play-tracking record, which posts to the leaderboard server.
  static void LogLevelStatusFinishMode(int value, bool isWin);
  // "play_story_mode" with the selected level's number (index + 1).
  static void LogStoryMode();

  static eng::AnalyticsParameter MakeParam(const std::string& name, const std::string& value);
  static eng::AnalyticsParameter MakeParam(const std::string& name, const char* value);
  static eng::AnalyticsParameter MakeParam(const std::string& name, int value);
  static eng::AnalyticsParameter MakeParam(const std::string& name, double value);
};

}  // namespace Tessera
