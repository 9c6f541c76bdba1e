/*
 * Runs the two loading screens that cover a scene change, the matchmaking wait before an online
 * match, and two timed notices. Open closes the halves of a screen and records the active scene in
 * shownIn_; once OnFrame sees a different scene, End slides the halves apart and a timer hides the
 * screen. The online path also resets the opponent card, asks the server for a profile and starts
 * Matchmaking, which reveals the opponent and starts the match. A nonzero matchRoutine_ means a
 * search is running and blocks a second one. Both screens share shownIn_ and hideTimer_.
 */
#include "screens/splash/LoadingAnim.h"

#include <nlohmann/json.hpp>

#include "duel/match/GameManager.h"
#include "online/FacebookManager.h"
#include "online/ServicesManager.h"
#include "platform/core/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Figure.h"
#include "platform/ui/Label.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Tweens.h"
#include "platform/ui/UiImage.h"
#include "screens/common/ResourceManager.h"
#include "screens/common/ScreenNames.h"
#include "services/Tracker.h"
#include "services/USER_PROPERTIES.h"
#include "session/Manager.h"

namespace {

constexpr float kSlide = 1100;  // the halves part this far to reveal the match

// Returns null when the root, the named object or its component is missing, so callers can test
// the result once.
eng::Label* LabelOf(eng::GameObject* root, const char* name) {
  eng::GameObject* o = root ? root->FindDescendant(name) : nullptr;
  return o ? o->GetComponent<eng::Label>() : nullptr;
}

eng::Figure* FigureOf(eng::GameObject* root, const char* name) {
  eng::GameObject* o = root ? root->FindDescendant(name) : nullptr;
  return o ? o->GetComponent<eng::Figure>() : nullptr;
}

// Halves slide back together or apart on real time; the end of a match start may be paused.
void SlideHalves(eng::GameObject* screen, float offset, float seconds) {
  // The sign sends the halves opposite ways: an offset of 1100 puts them at x = -1100 and 1100,
  // and 0 brings both back to the middle.
  for (auto [name, sign] : {std::pair{"Left Half", -1.0f}, std::pair{"Right Half", 1.0f}}) {
    eng::GameObject* half = screen->FindChild(name);
    if (!half) continue;
    // An earlier slide still running would keep moving the half away from its new place.
    eng::Tweens::Get().Kill(*half);
    if (seconds <= 0)
      half->transform().SetLocalPosition({sign * offset, 0});
    else
      eng::Tweens::Get().MoveLocalX(*half, sign * offset, seconds).SetRealTime().SetEase(eng::Easing::QuadIn);
  }
}

}  // namespace

void LoadingAnim::OnCreated() {
  // The screens are children of this object and must outlive the scene they were opened in, or
  // nothing would be left to end in the next one.
  gameObject().DontDestroyOnLoad();
  root_ = eng::ObjectTemplate::Instantiate("ui/LoadingAnim.json", &gameObject());
  loading_ = root_->FindChild("Loading");
  online_ = root_->FindChild("online_Loading");
  notice_ = root_->FindChild("popupRewardWatchAds");
  for (auto* o : {loading_.get(), online_.get(), notice_.get()})
    if (o) o->SetActive(false);
}

bool LoadingAnim::loadingShown() const {
  return loading_ && loading_->activeSelf();
}

bool LoadingAnim::onlineShown() const {
  return online_ && online_->activeSelf();
}

// Writes the chosen ids into left and right, which are the caller's own fields, and then dresses
// the two figures from them.
void LoadingAnim::SetPreviews(eng::GameObject* screen, std::string& left, std::string& right) {
  Manager* s = Manager::Instance();
  const Database* d = Manager::database ? &*Manager::database : nullptr;
  // idTempCharacter replaces the left fighter when both try flags are set. With isTryCharacer
  // alone it replaces the right one, and that only in two-player mode. Without a database the
  // default character stands in.
  left = s->isTryCharacer && s->isTryCharacer1 ? s->idTempCharacter : d ? d->idCharacter : "char_default";
  if (s->gameMode == GameMode::TwoPlayer)
    right = s->isTryCharacer && !s->isTryCharacer1 ? s->idTempCharacter : d ? d->idCharacter2 : "char_default";
  else
    right = s->idCurEnemyStory.empty() ? "char_default" : s->idCurEnemyStory;
  for (auto [name, id] : {std::pair{"skinCharacter_Left", &left}, std::pair{"skinCharacter_Right", &right}})
    if (eng::Figure* f = FigureOf(screen, name)) {
      f->SetSkin("Char/" + *id);
      f->SetToSetupPose();
    }
}

void LoadingAnim::Open(eng::GameObject* screen) {
  if (!screen) return;
  // A hide still pending from an earlier End would otherwise switch off the screen being opened
  // now.
  CancelInvoke(hideTimer_);
  hideTimer_ = 0;
  shownIn_ = engine().activeSceneName();
  screen->SetActive(true);
  // The last End left the halves parted; zero seconds puts them together at once, without a slide.
  SlideHalves(screen, 0, 0);
}

void LoadingAnim::End(eng::GameObject* screen) {
  if (!screen || !screen->activeSelf()) return;
  // With the name cleared, OnFrame does not end the same screen a second time.
  shownIn_.clear();
  SlideHalves(screen, kSlide, 0.5f);
  eng::Ref<eng::GameObject> ref = screen;
  CancelInvoke(hideTimer_);
  // The slide takes half a second, but the screen stays active for the whole of time, 3 seconds by
  // default. The weak-style check on ref covers a screen that is gone by then.
  hideTimer_ = Invoke(
      [ref] {
        if (ref) ref->SetActive(false);
      },
      time);
}

void LoadingAnim::CallStartLoading() {
  SetPreviews(loading_.get(), idPlayer, idPlayer2);
  Open(loading_.get());
}

void LoadingAnim::CallEndLoading() {
  End(loading_.get());
}

void LoadingAnim::CallStartLoadingOnline() {
  if (!online_ || matchRoutine_) return;
  SetPreviews(online_.get(), online_idPlayer, online_idPlayer2);
  Open(online_.get());
  eng::KeyValueStore& store = eng::KeyValueStore::Main();
  // The stored name counts only when auto_login is 1; otherwise, or when it is empty, the label
  // falls back to the online_you text.
  std::string you = store.GetInt("auto_login", 0) == 1 ? store.GetString("fb_name", "") : "";
  if (auto* l = LabelOf(online_.get(), "namePlayer1"))
    l->SetText(you.empty() ? ResourceManager::GetString("online_you") : you);
  if (eng::GameObject* flag = online_->FindDescendant("flagPlayer1")) {
    const eng::Sprite* sprite =
        store.GetInt("auto_login", 0) == 1 ? FacebookManager::Flag(store.GetString("country_code", "")) : nullptr;
    if (auto* image = flag->GetComponent<eng::UiImage>()) image->sprite = sprite;
    flag->SetActive(sprite != nullptr);
  }
  if (eng::GameObject* picture = online_->FindDescendant("avatarPlayer1 Picture")) {
    FacebookManager* facebook = FacebookManager::instance.get();
    // Pixel data is required as well as an avatar object, so an avatar without pixels keeps the
    // picture hidden.
    bool has = facebook && facebook->player && facebook->player->avatar && !facebook->player->avatar->rgba.empty();
    if (has) picture->GetComponent<eng::RawImage>()->SetImage(*facebook->player->avatar);
    picture->SetActive(has);
  }
  if (auto* l = LabelOf(online_.get(), "nameOpponent")) l->SetText(ResourceManager::GetString("online_searching"));
  // An earlier search may have left the card showing; Matchmaking brings it back once an opponent
  // is settled.
  if (eng::GameObject* o = online_->FindDescendant("Opponent Card")) o->SetActive(false);
  // A real player's profile from the leaderboard server when it answers in time; the stand-in
  // profiles otherwise.
  eng::GameObject* flag = online_->FindDescendant("Opponent Flag");
  eng::GameObject* picture = online_->FindDescendant("Opponent Avatar Picture");
  if (flag) flag->SetActive(false);
  if (picture) picture->SetActive(false);
  ServicesManager* services = ServicesManager::Instance();
  // The card argument is null because Matchmaking reveals the card itself; just the flag and
  // picture images are handed over.
  services->SetCard(nullptr, flag ? flag->GetComponent<eng::UiImage>() : nullptr,
                    picture ? picture->GetComponent<eng::RawImage>() : nullptr);
  // Sent before the routine starts, so the server has the whole search time to answer.
  services->GetRandomOpponent();
  matchRoutine_ = StartRoutine(Matchmaking());
}

void LoadingAnim::PickOpponent() {
  const nlohmann::json& list = eng::Content::Json("online/opponents.json").at("opponents");
  // Covers a value that is not a list or is empty. A missing "opponents" key does not get this
  // far, as at() throws.
  if (!list.is_array() || list.empty()) {
    opponentName_ = "Rival";
    opponentCountry_ = "";
    return;
  }
  const nlohmann::json& o = list[static_cast<size_t>(engine().random.Range(0, static_cast<int>(list.size())))];
  opponentName_ = o.value("name", "Rival");
  opponentCountry_ = o.value("country", "");
}

eng::Routine LoadingAnim::Matchmaking() {
  // Picked before the wait, so there is a name to show even if the server gives none.
  PickOpponent();
  // The search lasts between 4 and 6 real seconds, whatever the game's time scale.
  co_await eng::WaitRealSeconds{engine().random.Range(4.0f, 6.0f)};
  // The server's opponent, when it answered during the search (or at an earlier one).
  if (ServicesManager* services = ServicesManager::Instance(); !services->opponent.name.empty()) {
    opponentName_ = services->opponent.name;
    opponentCountry_ = services->opponent.country;
  }
  eng::KeyValueStore& store = eng::KeyValueStore::Main();
  // Counted once the search is over, so a search left through ButtonBackMenu adds nothing.
  int count = store.GetInt("Count_Battle_Online", 0) + 1;
  store.SetInt("Count_Battle_Online", count);
  store.Save();
  Tracker::SetUserProperties({USER_PROPERTIES_TYPE::count_onlinebattle, std::to_string(count)});
  if (online_) {
    if (auto* l = LabelOf(online_.get(), "nameOpponent")) l->SetText(opponentName_);
    if (auto* l = LabelOf(online_.get(), "countryOpponent")) l->SetText(opponentCountry_);
    if (!ServicesManager::Instance()->fetched()) {
      // A stand-in or the last fetched profile: its flag, when we draw one, is all the card shows.
      if (eng::GameObject* flag = online_->FindDescendant("Opponent Flag"))
        if (auto* image = flag->GetComponent<eng::UiImage>()) {
          image->sprite = FacebookManager::Flag(opponentCountry_);
          flag->SetActive(image->sprite != nullptr);
        }
    }
    if (eng::GameObject* card = online_->FindDescendant("Opponent Card")) {
      card->SetActive(true);
      // The card starts at a fifth of its size and grows to full size in 0.35 seconds; the small
      // scale has to be in place before the tween begins.
      card->transform().SetLocalScale({0.2f, 0.2f});
      eng::Tweens::Get().Scale(*card, {1, 1}, 0.35f).SetRealTime().SetEase(eng::Easing::QuadOut);
    }
  }
  co_await eng::WaitRealSeconds{1.5f};
  // Cleared before the match starts: the search is over, so a later one may begin and
  // ButtonBackMenu has no routine left to stop.
  matchRoutine_ = 0;
  if (GameManager::instance) GameManager::instance->OnSinglePlayClick();
}

void LoadingAnim::CallEndLoadingOnline() {
  End(online_.get());
}

// Hides both screens at once, with no slide. shownIn_ may stay set, but OnFrame then finds neither
// screen active and just clears it.
void LoadingAnim::DisableLoading() {
  CancelInvoke(hideTimer_);
  for (auto* o : {loading_.get(), online_.get()})
    if (o) o->SetActive(false);
}

void LoadingAnim::ButtonBackMenu() {
  // A search left running would start a match after the player had gone back to the menu.
  if (matchRoutine_) StopRoutine(matchRoutine_);
  matchRoutine_ = 0;
  if (online_) online_->SetActive(false);
  // The screen is already hidden, so the arrival of the menu scene has nothing to end.
  shownIn_.clear();
  engine().LoadScene(scenes::kMenu);
}

void LoadingAnim::NoticeAdsInter() {
  if (!notice_) return;
  notice_->SetActive(true);
  if (auto* l = LabelOf(notice_.get(), "Notice Text")) l->SetText(ResourceManager::GetString("notice_ads_inter"));
  eng::Ref<eng::GameObject> ref = notice_;
  // This timer is separate from hideTimer_, so opening or ending a loading screen does not cancel
  // it.
  Invoke(
      [ref] {
        if (ref) ref->SetActive(false);
      },
      3);
}

void LoadingAnim::NoticeAdsReward() {
  if (!notice_) return;
  notice_->SetActive(true);
  if (auto* l = LabelOf(notice_.get(), "Notice Text")) l->SetText(ResourceManager::GetString("notice_ads_reward"));
  eng::Ref<eng::GameObject> ref = notice_;
  Invoke(
      [ref] {
        if (ref) ref->SetActive(false);
      },
      3);
}

void LoadingAnim::OnFrame() {
  // The first frame of the next scene ends whichever screen the last scene opened.
  if (shownIn_.empty() || engine().activeSceneName() == shownIn_) return;
  // One scene name serves both screens, so both are checked.
  if (loadingShown()) CallEndLoading();
  if (onlineShown()) CallEndLoadingOnline();
  // End clears the name itself; this covers a scene change when neither screen was still showing.
  shownIn_.clear();
}
