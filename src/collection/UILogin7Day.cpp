/*
 * Keeps the daily reward calendar: which day the player is on, whether it is claimed, and the
 * popup that pays it. The progress lives in three stored keys, and CheckClaimedLogin is the place
 * that starts it and moves it on. ShowLogin opens the popup and Refresh copies the stored state
 * into countLogin and isReady, which ButtonClaim relies on. Claiming and closing are tied
 * together: closing the popup runs ButtonClaim a moment later, and a finished video claims the
 * larger amount first and then closes. Character days end with a gift popup on top.
 */
#include "collection/UILogin7Day.h"

#include <array>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "screens/common/AnimationPopup.h"
#include "screens/common/BackkeyManager.h"
#include "screens/common/ScreenBinding.h"
#include "screens/menu/UIMenuManager.h"
#include "services/AdsManager.h"
#include "services/RemoteConfigControl.h"
#include "session/Manager.h"
#include "session/SoundManager.h"

namespace {

constexpr const char* kLoginScreen = "ui/Login7Day.json";
constexpr const char* kLoginCountKey = "count_login";
// The presence of this key marks a calendar that has begun; without it CheckClaimedLogin starts
// again at day 1.
constexpr const char* kLastDayKey = "last_day_play";
constexpr const char* kClaimedKey = "login_7_claimed";
constexpr int kDays = 7;

using Prize = UILogin7Day::DayReward;
// One row per day, in order: kind, amount, character id, position for the fly effect, video
// multiplier. Character rows have amount 0 and multiplier 0, so no video is offered on days 3 and
// 7, and ButtonClaim sets its gift flags by those same day numbers.
constexpr std::array<UILogin7Day::Day, kDays> kCalendar{{
    {Prize::Coin, 2000, nullptr, 0, 3},
    {Prize::Coin, 3000, nullptr, 1, 3},
    {Prize::Character, 0, "char_venom", 0, 0},
    {Prize::Gem, 50, nullptr, 5, 2},
    {Prize::Coin, 5000, nullptr, 2, 3},
    {Prize::Gem, 100, nullptr, 6, 2},
    {Prize::Character, 0, "char_ironman", 0, 0},
}};

// A local calendar date as one comparable number.
long DateKey(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  // tm_year counts from 1900 and tm_mon from 0. Month and day together stay below 10000, so they
  // never reach into the year and a later date always gives a larger number.
  return (local.tm_year + 1900L) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

// "6.000": thousands grouped with dots, as the button shows amounts.
std::string Grouped(int amount) {
  std::string digits = std::to_string(amount);
  // Works from the right so that the positions still to come do not shift: "1000000" becomes
  // "1000.000" and then "1.000.000". Three digits or fewer stay as they are.
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<size_t>(i), ".");
  return digits;
}

}  // namespace

const UILogin7Day::Day& UILogin7Day::DayOf(int day) {
  // Days outside the calendar are pulled to its ends: 0 reads day 1 and 9 reads day 7.
  return kCalendar[static_cast<size_t>(std::clamp(day, 1, kDays) - 1)];
}

int UILogin7Day::GetCountDayLogin() {
  return eng::KeyValueStore::Main().GetInt(kLoginCountKey, 0);
}

bool UILogin7Day::CheckClaimedLogin() {
  std::time_t now = UIMenuManager::Now();
  // The first call ever starts the calendar at day 1, unclaimed.
  if (!eng::KeyValueStore::Main().HasKey(kLastDayKey)) {
    eng::KeyValueStore::Main().SetString(kLastDayKey, UIMenuManager::FormatLocalTime(now));
    eng::KeyValueStore::Main().SetInt(kLoginCountKey, 1);
    eng::KeyValueStore::Main().SetInt(kClaimedKey, 0);
    eng::KeyValueStore::Main().Save();
    return false;
  }
  if (eng::KeyValueStore::Main().GetInt(kClaimedKey, 0) != 1) return false;  // today's day waits, however long
  std::time_t last = 0;
  // Stays 0 when the stored text cannot be parsed. Every real date is later than that, so the code
  // below moves on to the next day.
  long lastDay = 0;
  if (UIMenuManager::ParseLocalTime(eng::KeyValueStore::Main().GetString(kLastDayKey), last))
    lastDay = DateKey(last);
  else
    eng::Log::Warn("the day of the last login reward is unreadable: the next day is offered");
  long today = DateKey(now);
  if (today == lastDay) return true;
  if (today < lastDay) {
    // The clock went back: nothing today, and the stored day comes back to today so that tomorrow
    // counts instead of the day the clock once showed.
    eng::Log::Info("the clock is earlier than the last login reward: today counts as claimed");
    eng::KeyValueStore::Main().SetString(kLastDayKey, UIMenuManager::FormatLocalTime(now));
    eng::KeyValueStore::Main().Save();
    return true;
  }
  int count = eng::KeyValueStore::Main().GetInt(kLoginCountKey, 0);
  // Reached only when the previous day was claimed on an earlier date. However many dates were
  // missed, the count goes up by one.
  eng::KeyValueStore::Main().SetInt(kClaimedKey, 0);
  eng::KeyValueStore::Main().SetString(kLastDayKey, UIMenuManager::FormatLocalTime(now));
  // Past the calendar the count runs 8 to 14 and then back to 8, so it never returns to days 1 to
  // 7.
  eng::KeyValueStore::Main().SetInt(kLoginCountKey, count == 14 ? 8 : count + 1);
  eng::KeyValueStore::Main().Save();
  return false;
}

void UILogin7Day::MarkClaimedToday() {
  eng::KeyValueStore::Main().SetInt(kClaimedKey, 1);
  eng::KeyValueStore::Main().SetString(kLastDayKey, UIMenuManager::FormatLocalTime(UIMenuManager::Now()));
}

eng::GameObject* UILogin7Day::Find(const char* name) {
  return &screens::Need(gameObject(), name, kLoginScreen);
}

void UILogin7Day::OnCreated() {
  popup_ = Find("popupLogin7Day");
  content_ = Find("contentLogin7Day");
  btnActiveClaimX2_ = Find("btnActiveClaimX2");
  popupGift_ = Find("popupLoginGift");
  contentGift_ = Find("contentLoginGift");
  textRewardX3_ = Find("textRewardX3")->GetComponent<eng::Label>();
  textNumberRewardX3_ = Find("textNumberRewardX3")->GetComponent<eng::Label>();
  // Both lists are filled in day order, so day n is found at position n - 1 everywhere below.
  for (int day = 1; day <= kDays; ++day) {
    listUIReward_.push_back(Find(("Day " + std::to_string(day)).c_str()));
    claimed_.push_back(Find(("Claimed " + std::to_string(day)).c_str()));
  }
  eng::Ref<UILogin7Day> self = this;
  auto call = [this](void (UILogin7Day::*fn)()) { return screens::Call(this, fn); };
  screens::BindButtons(gameObject(), kLoginScreen,
                       {
                           {"ButtonClaimLogin",
                            [self] {
                              // The claim button does not pay by itself: it closes the popup, and
                              // the delayed step in CloseLogin claims the plain reward.
                              if (!self || !self->isReady) return;
                              screens::Click();
                              self->CloseLogin();
                            }},
                           {"btnActiveClaimX2", call(&UILogin7Day::ButtonClaimX2Ads)},
                           {"ButtonCloseLogin", call(&UILogin7Day::CloseLogin)},
                           {"ButtonCloseLoginGift", call(&UILogin7Day::CloseGift)},
                       });
  if (eng::GameObject* open = engine().Find("button7Day"))
    if (auto* b = open->GetComponent<eng::Button>()) b->AddListener(call(&UILogin7Day::ShowLogin));
  popup_->SetActive(false);
  popupGift_->SetActive(false);
  BackkeyManager* back = BackkeyManager::Instance();
  back->SetCloser(CurrentPopup::MenuPopup7Day, [self] {
    if (!self || !self->popup_->activeSelf()) return false;
    self->CloseLogin();
    return true;
  });
  back->SetCloser(CurrentPopup::MenuStartReward, [self] {
    if (!self || !self->popupGift_->activeSelf()) return false;  // the menu's own gift panel
    self->CloseGift();
    return true;
  });
  // Read before the menu's first frame records its first start.
  firstStartDone_ = Manager::database && Manager::database->isFirstLogin7Day;
}

void UILogin7Day::OnFirstFrame() {
  // On iOS with the remote value at 0 the popup does not open by itself. The button bound in
  // OnCreated still opens it.
  bool plainIos = Manager::Instance()->isIos && RemoteConfigControl::Current(&RemoteConfigControl::ios) == 0;
  if (!firstStartDone_ || plainIos) return;
  if (GetCountDayLogin() > kDays) {
    if (eng::GameObject* button = engine().Find("button7Day")) button->SetActive(false);
    return;
  }
  if (!CheckClaimedLogin()) ShowLogin();
}

void UILogin7Day::ShowLogin() {
  if (AnimationPopup::Instance()->IsShown(*content_)) return;
  // CloseLogin leaves this set, so it must be reset here or the reopened popup could not be
  // closed.
  closing_ = false;
  popup_->SetActive(true);
  AnimationPopup::Instance()->ShowPopup(*content_, TypePopup::Scale, 0.15f);
  BackkeyManager::Instance()->ChangeCurrentPopup(CurrentPopup::MenuPopup7Day);
  Refresh();
}

void UILogin7Day::Refresh() {
  countLogin = std::max(GetCountDayLogin(), 1);
  bool claimedToday = CheckClaimedLogin();
  countLogin = std::max(GetCountDayLogin(), 1);  // the check may have moved the day on
  for (int day = 1; day <= kDays; ++day) {
    size_t i = static_cast<size_t>(day - 1);
    // On day 4 the marks show on days 1 to 3, and on day 4 as well once it is claimed.
    bool done = day < countLogin || (day == countLogin && claimedToday);
    claimed_[i]->SetActive(done);
    // The first child of a day's object is switched on only for the day that can be claimed now,
    // so it is cleared on all days here and set again below.
    if (!listUIReward_[i]->children().empty()) listUIReward_[i]->children()[0]->SetActive(false);
  }
  isReady = !claimedToday && countLogin <= kDays;
  if (!isReady) {
    btnActiveClaimX2_->SetActive(false);
    return;
  }
  size_t today = static_cast<size_t>(countLogin - 1);
  if (!listUIReward_[today]->children().empty()) listUIReward_[today]->children()[0]->SetActive(true);
  const Day& day = DayOf(countLogin);
  btnActiveClaimX2_->SetActive(day.videoMultiplier > 0);
  if (day.videoMultiplier > 0) {
    // Shows the full amount the video pays: 2000 times 3 on day 1 reads "6.000".
    textRewardX3_->SetText(Grouped(day.amount * day.videoMultiplier));
    textNumberRewardX3_->SetText(day.videoMultiplier == 2 ? "X<size=45>2</size> REWARD" : "X<size=45>3</size> REWARD");
  }
}

void UILogin7Day::ButtonClaim(int mul) {
  if (!isReady || !Manager::database || countLogin < 1 || countLogin > kDays) return;
  // Cleared before anything is paid, so a later call for the same day returns at the check above.
  // The plain claim that CloseLogin runs after a video claim depends on this.
  isReady = false;
  const Day& day = DayOf(countLogin);
  Database& d = *Manager::database;
  int amount = day.amount * mul;
  switch (day.kind) {
    case Prize::Coin:
      d.Coin(d.Coin() + amount);
      break;
    case Prize::Gem:
      d.Gem(d.Gem() + amount);
      break;
    case Prize::Character:
      // A character day pays no amount; it unlocks the entry and sets a flag that CloseLogin reads
      // after the claim to show the gift.
      if (CharacterDB* c = d.characters.Find(day.character)) c->isUnlock = true;
      (countLogin == 3 ? isRewardDay3 : isRewardDay7) = true;
      break;
  }
  MarkClaimedToday();
  Manager::Instance()->SaveData();  // the reward and the claimed day together

  btnActiveClaimX2_->SetActive(false);
  size_t i = static_cast<size_t>(countLogin - 1);
  claimed_[i]->SetActive(true);
  if (!listUIReward_[i]->children().empty()) listUIReward_[i]->children()[0]->SetActive(false);
  if (UIMenuManager* menu = UIMenuManager::Instance()) {
    // Uses the multiplied amount, so the effect matches what was added to the balance.
    if (day.kind == Prize::Coin) menu->CallStartEffectCoin(day.flyPosition, amount);
    if (day.kind == Prize::Gem) menu->CallStartEffectGem(day.flyPosition, amount);
  }
}

void UILogin7Day::ButtonClaimX2Ads() {
  if (!isReady) return;
  screens::Click();
  AdsManager* ads = AdsManager::instance.get();
  if (!ads) return;
  eng::Ref<UILogin7Day> self = this;
  ads->ShowRewardVideo(
      [self] {
        // While the video ran the popup may have been closed and the plain reward taken; isReady
        // is then false and the day is not paid twice.
        if (!self || !self->isReady) return;
        self->ButtonClaim(DayOf(self->countLogin).videoMultiplier);
        self->CloseLogin();
      },
      "ra_open_x3_rewardlogin");
}

void UILogin7Day::CloseLogin() {
  // The closing flag stops a second tap or back key during the hide animation from scheduling the
  // claim again.
  if (closing_ || !popup_->activeSelf()) return;
  closing_ = true;
  screens::Click(true);
  AnimationPopup::Instance()->HidePopup(*content_, TypePopup::Scale);
  BackkeyManager::Instance()->ChangeCurrentPopup(CurrentPopup::Menu);
  eng::Ref<UILogin7Day> self = this;
  Invoke(
      [self] {
        if (!self) return;
        // Closing without a button still takes the plain reward of the day.
        self->ButtonClaim(1);
        // Runs after the claim because ButtonClaim sets these flags. They are cleared once the
        // gift is shown, so a later close does not show it again.
        if (self->isRewardDay3 || self->isRewardDay7) {
          self->ShowGift(self->isRewardDay3 ? "char_venom" : "char_ironman");
          self->isRewardDay3 = self->isRewardDay7 = false;
        }
      },
      0.25f);
  Invoke(
      [self] {
        // Comes after the claim step at 0.25 seconds. If the popup was opened again in the
        // meantime, its content counts as shown and it is left active.
        if (self && !AnimationPopup::Instance()->IsShown(*self->content_)) self->popup_->SetActive(false);
      },
      0.35f);
}

void UILogin7Day::ShowGift(const std::string& character) {
  if (auto* image = Find("imgLoginGift")->GetComponent<eng::UiImage>())
    image->SetSprite(Manager::Instance()->characterAtlas + "/" + character);
  popupGift_->SetActive(true);
  AnimationPopup::Instance()->ShowPopup(*contentGift_, TypePopup::Scale);
  // Comes after CloseLogin has set the current popup to the menu, so the back key now closes the
  // gift.
  BackkeyManager::Instance()->ChangeCurrentPopup(CurrentPopup::MenuStartReward);
}

void UILogin7Day::CloseGift() {
  if (!popupGift_->activeSelf()) return;
  screens::Click(true);
  AnimationPopup::Instance()->HidePopup(*contentGift_, TypePopup::Scale);
  BackkeyManager::Instance()->ChangeCurrentPopup(CurrentPopup::Menu);
  // The delayed step needs only the popup object, so it holds a Ref to that and not to this
  // screen. The wait lets the hide animation play before the object is switched off.
  eng::Ref<eng::GameObject> ref = popupGift_;
  Invoke(
      [ref] {
        if (ref) ref->SetActive(false);
      },
      0.25f + AnimationPopup::kTimeExtra);
}
