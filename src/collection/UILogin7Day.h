#pragma once
#include <ctime>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"

namespace eng {
class Button;
class GameObject;
class Label;
}  // namespace eng

// The seven-day login: one reward per day of play (coins, gems and two characters), one claim per
// calendar day, and a video that doubles or triples the day's coins or gems. The day moves on when
// the calendar date is later than the one stored; a clock set back gives nothing and moves the
// stored date back to today, so the next real day is offered again instead of never.
class UILogin7Day : public eng::Singleton<UILogin7Day> {
 public:
  enum class DayReward { Coin, Gem, Character };
  struct Day {
    DayReward kind;
    int amount;  // coins or gems
    const char* character;
    int flyPosition;
    int videoMultiplier;  // 0: no video on this day
  };
  static const Day& DayOf(int day);  // day 1..7

  int countLogin = 1;
  bool isReady = false;
  bool isRewardDay3 = false;
  bool isRewardDay7 = false;

  static int GetCountDayLogin();
  // Moves the day on when due; true when today's reward is already claimed.
  static bool CheckClaimedLogin();
  // Today's day is claimed, dated today: a day claimed late must not open the next one the same day.
  // Left for the caller's save, so the reward and the claim are written together.
  static void MarkClaimedToday();

  void ShowLogin();
  void ButtonClaim(int mul = 1);
  void ButtonClaimX2Ads();
  void CloseLogin();

  void OnCreated() override;
  void OnFirstFrame() override;

 private:
  void Refresh();
  void ShowGift(const std::string& character);
  void CloseGift();
  eng::GameObject* Find(const char* name);

  eng::Ref<eng::GameObject> popup_, content_, btnActiveClaimX2_, popupGift_, contentGift_;
  std::vector<eng::Ref<eng::GameObject>> listUIReward_, claimed_;
  eng::Ref<eng::Label> textRewardX3_, textNumberRewardX3_;
  bool firstStartDone_ = false;  // the menu has started before: the calendar may open by itself
  bool closing_ = false;
};
