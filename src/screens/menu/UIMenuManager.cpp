/*
 * Runs the main menu: it binds the buttons, shows the coin and gem balances, starts the game
 * modes, opens the popups and pays out free coins. Load reads the authored lists, OnCreated looks
 * up the scene objects and attaches the listeners, and OnFirstFrame fills the screen from saved
 * state; after that OnFrame just keeps the gift countdown current. Balances and unlocks live in
 * Manager::database and are written by SaveData, while the gift time, ladder step, music flag and
 * star rating live in the key-value store. A payout raises the balance first and animates second,
 * because the counters work back from the new total. Delayed callbacks that use the menu hold an
 * eng::Ref to it and test it before touching anything.
 */
#include "screens/menu/UIMenuManager.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <iomanip>
#include <iterator>
#include <sstream>

#include "duel/match/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Atlas.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Tweens.h"
#include "platform/ui/UiImage.h"
#include "screens/common/AnimationPopup.h"
#include "screens/common/BackkeyManager.h"
#include "screens/common/EffectCoin.h"
#include "screens/common/EffectUpScore.h"
#include "screens/common/ResourceManager.h"
#include "screens/common/ScreenBinding.h"
#include "screens/common/ScreenNames.h"
#include "screens/splash/LoadingAnim.h"
#include "services/AdsManager.h"
#include "services/Constant.h"
#include "services/Feature_LEVEL_USER.h"
#include "services/Feature_SETTING_CONTROL.h"
#include "services/RateGameCallColtrol.h"
#include "services/RemoteConfigControl.h"
#include "services/Tracker.h"
#include "session/GameParameter.h"
#include "session/Manager.h"
#include "session/SoundManager.h"

namespace {

constexpr const char* kMenuScreen = "ui/Menu1.json";
// Holds the local time at which the timed gift was last taken; "0", also the default for a missing
// key, means it has not been taken yet.
constexpr const char* kFreeCoinKey = "DateTimeFreeCoin";
// Index of the ladder step that the next reward video pays, counted from 0.
constexpr const char* kLadderKey = "CountFreeCoin";
constexpr float kMenuPieceSpread = 150;  // canvas units around the start point
constexpr float kMenuPieceInterval = 0.05f;

// Logs a feature's first opening once per key-value store. The flag name serves both as the store
// key and as the event value, and it is saved before the event goes out, so later calls with the
// same name return at the first line.
void FirstOpen(const char* flag) {
  if (eng::KeyValueStore::Main().GetInt(flag, 0) != 0) return;
  eng::KeyValueStore::Main().SetInt(flag, 1);
  eng::KeyValueStore::Main().Save();
  Feature_LEVEL_USER e;
  e.value = flag;
  Tracker::LogEvent(e);
}

// A null object yields a default vector rather than an error, so an effect whose start object is
// absent still has a point to fly from.
eng::Vec2 WorldOf(eng::GameObject* o) {
  return o ? EffectCoin::CanvasPoint(*o) : eng::Vec2{};
}

}  // namespace

// Writes the form that ParseLocalTime reads, so the two patterns must change together. The text
// has 19 characters plus the terminator, well within the buffer. It carries no time zone and is
// read back in whatever zone the device then uses.
std::string UIMenuManager::FormatLocalTime(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
  return buffer;
}

// Returns false when the text does not match the pattern, leaving `out` untouched, or when mktime
// cannot represent the time, in which case `out` holds -1. Callers should use `out` only after a
// true result.
bool UIMenuManager::ParseLocalTime(const std::string& text, std::time_t& out) {
  std::tm local{};
  std::istringstream in(text);
  in >> std::get_time(&local, "%Y-%m-%d %H:%M:%S");
  if (in.fail()) return false;
  // A negative value makes mktime work out whether daylight saving applied on that date; the zero
  // from the initialiser would declare standard time and shift summer stamps by an hour.
  local.tm_isdst = -1;
  out = std::mktime(&local);
  return out != static_cast<std::time_t>(-1);
}

std::string UIMenuManager::FormatRemaining(double seconds) {
  std::string out;
  AppendRemaining(out, seconds);
  return out;
}

// Appends hours, minutes and seconds without zero padding, dropping fractions: 3725.9 gives 1
// hour, leaves 125.9, gives 2 minutes, leaves 5.9, and so adds "1:2:5". Negative input counts as
// zero. Appending lets the countdown reuse one string instead of building a new one for each
// update.
void UIMenuManager::AppendRemaining(std::string& out, double seconds) {
  if (seconds < 0) seconds = 0;
  int hours = static_cast<int>(seconds / 3600);
  double rest = seconds - hours * 3600.0;
  int minutes = static_cast<int>(rest / 60);
  rest -= minutes * 60.0;
  fmt::format_to(std::back_inserter(out), "{}:{}:{}", hours, minutes, static_cast<int>(rest));
}

// Reads the authored values and object lists. The order of each list matters, because the ladder
// step and the effect start positions are used as plain indexes into them.
void UIMenuManager::Load(eng::FieldReader& fields) {
  fields.Read("nextTime", nextTime);
  fields.Read("listValueFreeCoin", listValueFreeCoin);
  fields.Read("freeCoinAmount", freeCoinAmount);
  fields.Read("musicOn", musicOn_);
  fields.Read("musicOff", musicOff_);
  for (eng::GameObject* o : screens::ReadObjectList(fields, "listBtnFreeCoin")) {
    auto* b = o->GetComponent<eng::Button>();
    // Each listed object must carry a Button, since the ladder later switches these components on
    // and off directly.
    if (!b) fields.Fail("listBtnFreeCoin", "buttons");
    listBtnFreeCoin_.push_back(b);
  }
  for (eng::GameObject* o : screens::ReadObjectList(fields, "posStartEffectCoin")) posStartEffectCoin_.push_back(o);
  for (eng::GameObject* o : screens::ReadObjectList(fields, "posStartEffectGem")) posStartEffectGem_.push_back(o);
  // One ladder index selects both the button to enable and the amount to pay, so the two lists
  // must be equally long.
  if (listValueFreeCoin.size() != listBtnFreeCoin_.size())
    fields.Fail("listValueFreeCoin", "one value for each button of listBtnFreeCoin");
}

// Need returns a reference, so the pointer made from it is not null and callers use it without a
// check. A GetComponent call on the result can still come back null.
eng::GameObject* UIMenuManager::Find(const char* name) {
  return &screens::Need(gameObject(), name, kMenuScreen);
}

// Resolves the objects by name before binding anything, then hides the popups and effect pieces.
// Saved state is mostly left to OnFirstFrame; the exception is the first-visit gift at the end,
// which has to be decided before that frame.
void UIMenuManager::OnCreated() {
  RateGameCallColtrol::Instance()->CallRate(1, &gameObject());
  auto label = [&](const char* n) { return Find(n)->GetComponent<eng::Label>(); };
  textCoin_ = label("textCoin");
  textGem_ = label("textGem");
  txtTimeCoolDown_ = label("txtTimeCoolDown");
  coinCounter_ = Find("textCoin")->GetComponent<EffectUpScore>();
  gemCounter_ = Find("textGem")->GetComponent<EffectUpScore>();
  buttonMusic_ = Find("buttonMusic")->GetComponent<eng::UiImage>();
  btnFreeCoinNoAds_ = Find("btnFreeCoinNoAds")->GetComponent<eng::Button>();
  button1HandSelected_ = Find("button1HandSelected");
  button2HandSelected_ = Find("button2HandSelected");
  popupSetting_ = Find("popupSetting");
  contentPopupSetting_ = Find("contentPopupSetting");
  panelFirstGift_ = Find("panelFirstGift");
  contentFirstGift_ = Find("contentFirstGift");
  popupFreeCoin_ = Find("popupFreeCoin");
  contentPopupFreeCoin_ = Find("contentPopupFreeCoin");
  popupNoInternet_ = Find("popupNoInternet");
  contentPopupInternet_ = Find("contentPopupInternet");
  popupRate_ = Find("popupRate");
  contentPopRate_ = Find("contentPopRate");
  listEffectCoin_ = Find("listEffectCoin");
  listEffectGem_ = Find("listEffectGem");
  posEndCoin_ = Find("posEndCoin");
  posEndGem_ = Find("posEndGem");

  eng::Ref<UIMenuManager> self = this;
  auto call = [this](void (UIMenuManager::*fn)()) { return screens::Call(this, fn); };
  screens::BindButtons(gameObject(), kMenuScreen,
                       {
                           {"ButtonQuickPlay", call(&UIMenuManager::ButtonQuickPlayMode)},
                           {"Button2Player", call(&UIMenuManager::ButtonMultiplayMode)},
                           {"ButtonCustomDuel", call(&UIMenuManager::ButtonCustomDuel)},
                           {"ButtonStory", call(&UIMenuManager::ButtonShowStoryMode)},
                           {"ButtonSurvival", call(&UIMenuManager::ButtonShowSurvivalMode)},
                           {"ButtonSurvival2P", call(&UIMenuManager::ButtonSurvivalTwoPlayers)},
                           {"ButtonRate", call(&UIMenuManager::ShowPopRateUs)},
                           {"ButtonSetting", call(&UIMenuManager::ButtonShowSetting)},
                           {"ButtonCloseSetting", call(&UIMenuManager::ButtonCloseSetting)},
                           {"buttonMusic", call(&UIMenuManager::ButtonMusic)},
                           {"Button1Hand", call(&UIMenuManager::ChangeTypeControll1Hand)},
                           {"Button2Hand", call(&UIMenuManager::ChangeTypeControll2Hand)},
                           {"ButtonOpenFreeCoin", call(&UIMenuManager::OpenPopupFreeCoin)},
                           {"ButtonCloseFreeCoin", call(&UIMenuManager::ClosePopupFreeCoin)},
                           {"btnFreeCoinNoAds", call(&UIMenuManager::ClickButtonFreeCoinNoAds)},
                           {"ButtonCollectGift", call(&UIMenuManager::ClosePanelFistGift)},
                           {"ButtonCloseNoInternet", call(&UIMenuManager::ClosePopupNoInternet)},
                           {"ButtonCloseRate", call(&UIMenuManager::ClosePopRate)},
                       });
  // The ladder buttons share one handler. It needs no index, because the step to pay comes from
  // the store and not from the button that was tapped.
  for (auto& b : listBtnFreeCoin_)
    if (b) b->AddListener(call(&UIMenuManager::ClickButtonFreeCoin));
  // `star` is captured by value, so each listener keeps its own number from 1 to 5 after the loop
  // has moved on.
  for (int star = 1; star <= 5; ++star)
    if (auto* b = Find(fmt::format("Star{}", star).c_str())->GetComponent<eng::Button>())
      b->AddListener([self, star] {
        if (self) self->Rate_Star(star);
      });
  for (auto* o :
       {popupSetting_.get(), panelFirstGift_.get(), popupFreeCoin_.get(), popupNoInternet_.get(), popupRate_.get()})
    o->SetActive(false);
  // The pieces start hidden; FlyPieces later sets each one going through its EffectCoin.
  for (eng::GameObject* pieces : {listEffectCoin_.get(), listEffectGem_.get()})
    for (eng::GameObject* c : pieces->children()) c->SetActive(false);
  // isFirstTut turns true once the gift panel is closed or the plain iOS path is taken, and from
  // then on this step is skipped.
  if (Manager::database && !Manager::database->isFirstTut) FirstVisitAfterTutorial();
}

// Grants the gift character and makes it the player's choice. The unlock is saved here, before the
// panel appears, so the panel merely announces it and closing the app early does not lose the
// character. If the character is missing or already unlocked, the gift block is skipped and just
// the save and the event remain.
void UIMenuManager::FirstVisitAfterTutorial() {
  Manager* s = Manager::Instance();
  Database& d = *Manager::database;
  d.idWing1 = 0;
  CharacterDB* gift = d.characters.Find("char_spiderman");
  if (gift && !gift->isUnlock) {
    if (s->isIos && RemoteConfigControl::Current(&RemoteConfigControl::ios) == 0) {
      // iOS builds without the remote switch keep plain characters: no gift, the tutorial is over.
      s->idCurEnemyStory = d.idCharacter = d.idCharacter2 = "char_default";
      s->isTryCharacer = s->isTryCharacer1 = false;
      d.isFirstTut = true;
      s->SaveData();
      return;
    }
    // Only a request: OnFirstFrame opens the panel, after it has set the back key to the plain
    // menu.
    showGift_ = true;
    s->idCurEnemyStory = "char_default";
    gift->isUnlock = true;
    d.idCharacter = "char_spiderman";
    d.idCharacter2 = "char_default";
    s->isTryCharacer = s->isTryCharacer1 = false;
  }
  s->SaveData();
  Feature_LEVEL_USER e;
  e.value = "value_open_menu";
  Tracker::LogEvent(e);
}

void UIMenuManager::OnFirstFrame() {
  if (AdsManager* ads = AdsManager::instance.get()) ads->ShowBanner();
  RefreshBalances();
  // A one-shot request: it is cleared as it is read, and it must be handled before RefreshControls
  // so that the highlighted button matches the forced two-hand mode.
  if (GameParameter::epControll2Player) {
    GameParameter::epControll2Player = false;
    GameParameter::controllVersion = ControllVersion::TwoHand;
  }
  RefreshMusic();
  RefreshControls();
  SoundManager::Instance()->PlaySoundBG(TypeSoundBG::Menu);
  BackkeyManager* back = BackkeyManager::Instance();
  back->ChangeCurrentPopup(CurrentPopup::Menu);
  back->isClickButtonEndGame = false;
  // The seven-day calendar opens by itself from the second menu start on; the first is recorded here.
  bool plainIos = Manager::Instance()->isIos && RemoteConfigControl::Current(&RemoteConfigControl::ios) == 0;
  if (Manager::database && !plainIos && !Manager::database->isFirstLogin7Day) {
    Manager::database->isFirstLogin7Day = true;
    Manager::Instance()->SaveData();
  }
  Manager* s = Manager::Instance();
  // Adds the time since lastTimePlayLevel to the stored total in whole seconds: from 100.0 to
  // 190.7 adds 90. A mark of zero or less means there is nothing to count, and a mark later than
  // the current clock adds nothing, so the total cannot shrink here.
  if (Manager::database && s->lastTimePlayLevel > 0) {
    float now = static_cast<float>(engine().time.realTime);
    if (now > s->lastTimePlayLevel)
      Manager::database->TimePlayLevel(Manager::database->TimePlayLevel() +
                                       static_cast<int>(now - s->lastTimePlayLevel));
  }
  if (eng::KeyValueStore::Main().GetString(kFreeCoinKey, "0") == "0")
    MakeFreeCoinAvailable();
  else {
    // Starts from the locked state; if the wait is already over, RefreshFreeCoinTimer unlocks the
    // button again within the same call.
    btnFreeCoinNoAds_->SetInteractable(false);
    RefreshFreeCoinTimer();
  }
  // Comes last because it replaces the Menu back-key state set above with the one for the gift
  // panel.
  if (showGift_) {
    panelFirstGift_->SetActive(true);
    AnimationPopup::Instance()->ShowPopup(*contentFirstGift_, TypePopup::Scale);
    back->ChangeCurrentPopup(CurrentPopup::MenuStartReward);
  }
}

void UIMenuManager::OnFrame() {
  // Runs every frame, but the timer is worked out again only when Now() has changed since the last
  // check, and not at all while a gift is waiting.
  if (!freeCoin && Now() != checkedAt_) RefreshFreeCoinTimer();
}

// Decides between "still waiting" and "ready", and redraws the countdown. It can be called at any
// moment: with a gift waiting or no stamp stored, it changes nothing on screen.
void UIMenuManager::RefreshFreeCoinTimer() {
  if (freeCoin) return;
  std::time_t now = Now();
  checkedAt_ = now;
  // The stamp is parsed once and kept in takenAt_, which spares the store lookup and the parsing
  // on later ticks. Code that writes a new stamp must either update takenAt_ as well or clear
  // stampRead_.
  if (!stampRead_) {
    std::string stamp = eng::KeyValueStore::Main().GetString(kFreeCoinKey, "0");
    if (stamp == "0") return;
    if (!ParseLocalTime(stamp, takenAt_)) {
      eng::Log::Warn("the time of the last free-coin gift ('{}') is unreadable: the gift is offered now", stamp);
      MakeFreeCoinAvailable();
      return;
    }
    stampRead_ = true;
  }
  double elapsed = std::difftime(now, takenAt_);
  if (elapsed < 0) {
    // The clock went back: the wait starts again from now, so it neither pays early nor lasts for ever.
    eng::Log::Info("the clock is earlier than the last free-coin gift: its wait restarts now");
    eng::KeyValueStore::Main().SetString(kFreeCoinKey, FormatLocalTime(now));
    eng::KeyValueStore::Main().Save();
    takenAt_ = now;
    elapsed = 0;
  }
  // nextTime is the wait in seconds. With 3600 and 100 seconds elapsed, 3500 remain and the label
  // shows "0:58:20"; at exactly zero the gift is ready.
  double remaining = nextTime - elapsed;
  if (remaining <= 0) {
    MakeFreeCoinAvailable();
    return;
  }
  int whole = static_cast<int>(remaining);
  // The label is touched only when the whole second differs from the one last shown.
  if (whole == shownRemaining_ || !txtTimeCoolDown_) return;
  shownRemaining_ = whole;
  if (waitFormat_.empty()) waitFormat_ = ResourceManager::GetString("free_coin_wait");
  // "{0}" filled in place, as the text tables' own formatting would.
  timerText_.clear();
  std::string_view format = waitFormat_;
  // Copies the text before each placeholder, adds the time, then drops the placeholder's three
  // characters from the view. "Wait {0}!" adds "Wait ", then the time, and leaves "!" for the
  // append after the loop. A text without a placeholder skips the loop and is copied whole.
  for (size_t at; (at = format.find("{0}")) != std::string_view::npos; format.remove_prefix(at + 3)) {
    timerText_.append(format.substr(0, at));
    AppendRemaining(timerText_, remaining);
  }
  timerText_.append(format);
  txtTimeCoolDown_->SetText(timerText_);
}

// Setting freeCoin stops the per-frame check until the gift is taken. shownRemaining_ returns to
// -1, a value no countdown produces, so the first second of the next wait is certain to be drawn.
void UIMenuManager::MakeFreeCoinAvailable() {
  freeCoin = true;
  shownRemaining_ = -1;
  if (btnFreeCoinNoAds_) {
    btnFreeCoinNoAds_->SetInteractable(true);
    eng::GameObject& o = btnFreeCoinNoAds_->gameObject();
    // Attention: the button swells a little while the gift waits.
    eng::Tweens::Get().Scale(o, {1.08f, 1.08f}, 0.5f).SetEase(eng::Easing::ElasticInOut);
  }
  if (txtTimeCoolDown_) txtTimeCoolDown_->SetText(ResourceManager::GetString("free_coin_ready"));
}

void UIMenuManager::ClickButtonFreeCoinNoAds() {
  if (!freeCoin || !Manager::database) return;  // a second tap of the same gift pays nothing
  // Cleared before the payout, so a repeated tap stops at the guard above.
  freeCoin = false;
  Manager::database->Coin(Manager::database->Coin() + freeCoinAmount);
  Manager::Instance()->SaveData();
  eng::KeyValueStore::Main().SetString(kFreeCoinKey, FormatLocalTime(Now()));
  eng::KeyValueStore::Main().Save();
  // Makes the refresh below read the stamp just written instead of the previous gift's time, which
  // would count as long expired and offer the gift again at once.
  stampRead_ = false;
  // 3 is an index into posStartEffectCoin_, hence its fourth entry. The balance is already raised
  // at this point, as the effect requires.
  CallStartEffectCoin(3, freeCoinAmount);
  if (btnFreeCoinNoAds_) {
    btnFreeCoinNoAds_->SetInteractable(false);
    // The swelling tween has to end before the scale is reset, or it would go on overwriting the
    // scale.
    eng::Tweens::Get().Kill(btnFreeCoinNoAds_->gameObject());
    btnFreeCoinNoAds_->gameObject().transform().SetLocalScale({1, 1});
  }
  // Draws the new countdown right away; OnFrame alone could wait for the next change of Now().
  RefreshFreeCoinTimer();
}

// Currency ------------------------------------------------------------------------------

void UIMenuManager::RefreshBalances() {
  if (!Manager::database) return;
  if (textCoin_) textCoin_->SetText(std::to_string(Manager::database->Coin()));
  if (textGem_) textGem_->SetText(std::to_string(Manager::database->Gem()));
}

// Adds `amount` to the balance, so it is a change and not a new total; a negative amount
// subtracts. The label keeps its old number, which suits callers that let the counter effect
// update it.
void UIMenuManager::SetCoinNoText(int amount) {
  if (!Manager::database) return;
  Manager::database->Coin(Manager::database->Coin() + amount);
  Manager::Instance()->SaveData();
}

void UIMenuManager::SetGemNoText(int amount) {
  if (!Manager::database) return;
  Manager::database->Gem(Manager::database->Gem() + amount);
  Manager::Instance()->SaveData();
}

// Adds and saves like SetCoinNoText, then shows the new total at once without an animation.
void UIMenuManager::SetCoin(int amount) {
  SetCoinNoText(amount);
  RefreshBalances();
}

void UIMenuManager::SetGem(int amount) {
  SetGemNoText(amount);
  RefreshBalances();
}

// Sends the EffectCoin children of `pieces` towards `end`, one after another, each by way of its
// own random point within 150 units of the start on both axes. With randomStart the `start`
// argument is ignored and the pieces leave from the zero position. Children without the component
// are skipped and use up no delay.
void UIMenuManager::FlyPieces(eng::GameObject* pieces, eng::Vec2 start, eng::GameObject* end, bool randomStart) {
  if (!pieces || !end) return;
  eng::Vec2 target = WorldOf(end);
  float delay = 0;
  for (eng::GameObject* piece : pieces->children()) {
    auto* effect = piece->GetComponent<EffectCoin>();
    if (!effect) continue;
    eng::Vec2 from = randomStart ? eng::Vec2{} : start;
    eng::Vec2 mid = from + eng::Vec2{engine().random.Range(-kMenuPieceSpread, kMenuPieceSpread),
                                     engine().random.Range(-kMenuPieceSpread, kMenuPieceSpread)};
    // A piece may be destroyed before its delay runs out, so the callback holds a Ref and tests
    // it.
    eng::Ref<EffectCoin> ref = effect;
    Invoke(
        [ref, from, mid, target] {
          if (!ref) return;
          ref->gameObject().transform().SetLocalPosition(from);
          ref->SetUp(mid, target);
        },
        delay);
    delay += kMenuPieceInterval;
  }
}

// Call this after `point` has been added to the balance: with 500 coins now and a gain of 100, the
// counter receives 500 and 400. numberPos selects the start object; an index outside the list
// falls back to the default point instead of failing.
void UIMenuManager::CallStartEffectCoin(int numberPos, int point) {
  if (!Manager::database) return;
  int coin = Manager::database->Coin();
  if (coinCounter_) coinCounter_->StartEffect(static_cast<float>(coin), static_cast<float>(coin - point));
  eng::GameObject* start = numberPos >= 0 && numberPos < static_cast<int>(posStartEffectCoin_.size())
                               ? posStartEffectCoin_[static_cast<size_t>(numberPos)].get()
                               : nullptr;
  FlyPieces(listEffectCoin_.get(), WorldOf(start), posEndCoin_.get(), false);
}

// The gem counterpart of CallStartEffectCoin, with the same rule that the balance already includes
// `gem`.
void UIMenuManager::CallStartEffectGem(int numberPos, int gem) {
  if (!Manager::database) return;
  int gems = Manager::database->Gem();
  if (gemCounter_) gemCounter_->StartEffect(static_cast<float>(gems), static_cast<float>(gems - gem));
  eng::GameObject* start = numberPos >= 0 && numberPos < static_cast<int>(posStartEffectGem_.size())
                               ? posStartEffectGem_[static_cast<size_t>(numberPos)].get()
                               : nullptr;
  FlyPieces(listEffectGem_.get(), WorldOf(start), posEndGem_.get(), false);
}

// For gems with no start object of their own: the pieces leave from the zero position and scatter
// from there.
void UIMenuManager::CallStartEffectGemSplash(int gem) {
  if (!Manager::database) return;
  int gems = Manager::database->Gem();
  if (gemCounter_) gemCounter_->StartEffect(static_cast<float>(gems), static_cast<float>(gems - gem));
  FlyPieces(listEffectGem_.get(), {}, posEndGem_.get(), true);
}

void UIMenuManager::ScaleIconCoin() {
  SoundManager::Instance()->PlaySoundCoin();
  if (!posEndCoin_) return;
  eng::Tweens& t = eng::Tweens::Get();
  // A pulse still running is dropped first, so quick repeated calls do not leave several tweens
  // pulling at the same icon. The new pulse grows for 0.05 s and shrinks back for 0.05 s.
  t.Kill(*posEndCoin_);
  t.Scale(*posEndCoin_, {1.2f, 1.2f}, 0.05f).Then(t.Scale(*posEndCoin_, {1, 1}, 0.05f));
}

void UIMenuManager::ScaleIconGem() {
  if (!posEndGem_) return;
  eng::Tweens& t = eng::Tweens::Get();
  t.Kill(*posEndGem_);
  t.Scale(*posEndGem_, {1.2f, 1.2f}, 0.05f).Then(t.Scale(*posEndGem_, {1, 1}, 0.05f));
}

// Modes -----------------------------------------------------------------------------------

void UIMenuManager::Click(bool back) {
  screens::Click(back);
}

void UIMenuManager::ButtonShowStoryMode() {
  FirstOpen("value_open_story");
  // starting_ is shared by the mode buttons: once one mode has begun, taps on this or another mode
  // button end here while the scene changes. The first-open event above is still logged in that
  // case.
  if (starting_) return;
  starting_ = true;
  Click();
  engine().LoadScene(scenes::kStory);
  Tessera::Constant::LogUIInteraction("menu", "click", "show_story_mode");
}

void UIMenuManager::ButtonShowSurvivalMode() {
  StartSurvival(false);
}

void UIMenuManager::ButtonSurvivalTwoPlayers() {
  StartSurvival(true);
}

// Both survival buttons end here and differ only in the flag. The launch is wrapped in a callback
// so that it can be handed to the ad; without an ads manager it runs directly.
void UIMenuManager::StartSurvival(bool twoPlayers) {
  FirstOpen("value_open_survival");
  if (starting_) return;
  starting_ = true;
  Click();
  // Captures nothing of the menu, so it does not depend on the menu still existing when the ad
  // calls back. The mode, the resets and the player count are set before OnSurvivalClick starts
  // the match.
  auto start = [twoPlayers] {
    Manager* s = Manager::Instance();
    s->gameMode = GameMode::Survival;
    s->ResetStory();
    s->ResetSurvival();
    LoadingAnim::Instance()->CallStartLoading();
    GameManager::Ensure()->TwoPlayerSurvival = twoPlayers;
    GameManager::Ensure()->OnSurvivalClick();
  };
  if (AdsManager* ads = AdsManager::instance.get())
    ads->ShowAdUnit(start, "fa_click_survival");
  else
    start();
}

// Launches only after the internet check succeeds. oneClickButtonOnlineMode blocks further taps
// while the answer is pending; a failed check clears it again so the player can retry, and
// starting_ is set only on success.
void UIMenuManager::ButtonQuickPlayMode() {
  FirstOpen("value_open_online");
  if (oneClickButtonOnlineMode || starting_) return;
  oneClickButtonOnlineMode = true;
  Click();
  eng::Ref<UIMenuManager> self = this;
  Manager::Instance()->CheckInternet(
      [self] {
        if (!self) return;
        self->starting_ = true;
        Manager* s = Manager::Instance();
        s->gameMode = GameMode::QuickPlay;
        s->ResetStory();
        GameManager::Ensure()->AiLevel = self->engine().random.Range(5, 10);
        s->RandomIdEnemy();
        LoadingAnim::Instance()->CallStartLoadingOnline();
      },
      [self] {
        if (!self) return;
        self->ShowPopupNoInternet();
        self->oneClickButtonOnlineMode = false;
      });
}

// Follows the same pattern as StartSurvival: claim the start, then launch through the ad or
// directly.
void UIMenuManager::ButtonMultiplayMode() {
  if (starting_) return;
  starting_ = true;
  Click();
  auto start = [] {
    Manager* s = Manager::Instance();
    s->gameMode = GameMode::TwoPlayer;
    s->ResetStory();
    LoadingAnim::Instance()->CallStartLoading();
    GameManager::Ensure()->OnMultiplayClick();
  };
  if (AdsManager* ads = AdsManager::instance.get())
    ads->ShowAdUnit(start, "fa_click_2player");
  else
    start();
}

// The selection screen: both sides' weapons, colours and the match options, then one or two players.
void UIMenuManager::ButtonCustomDuel() {
  if (starting_) return;
  starting_ = true;
  Click();
  Manager* s = Manager::Instance();
  s->gameMode = GameMode::TwoPlayer;
  s->ResetStory();
  // Goes straight to the selection scene with no ad in between; the mode and the story reset are
  // already in place when it loads.
  engine().LoadScene(scenes::kSelection);
}

// Popups ----------------------------------------------------------------------------------

void UIMenuManager::OpenPopup(eng::GameObject* backdrop, eng::GameObject* content) {
  AnimationPopup::Instance()->ShowWithBackdrop(backdrop, content);
}

void UIMenuManager::ClosePopup(eng::GameObject* backdrop, eng::GameObject* content) {
  AnimationPopup::Instance()->HideWithBackdrop(backdrop, content);
}

void UIMenuManager::ButtonShowSetting() {
  Click();
  OpenPopup(popupSetting_.get(), contentPopupSetting_.get());
  BackkeyManager::Instance()->ChangeCurrentPopup(CurrentPopup::MenuSetting);
}

// The popup stays up until the ad reports back. Hiding it and returning the back key to the menu
// happen in the same callback, so the two do not drift apart.
void UIMenuManager::ButtonCloseSetting() {
  Click(true);
  eng::Ref<UIMenuManager> self = this;
  auto close = [self] {
    if (!self) return;
    self->ClosePopup(self->popupSetting_.get(), self->contentPopupSetting_.get());
    BackkeyManager::Instance()->ChangeCurrentPopup(CurrentPopup::Menu);
  };
  if (AdsManager* ads = AdsManager::instance.get())
    ads->ShowAdUnit(close, "fa_close_setting");
  else
    close();
}

void UIMenuManager::RefreshMusic() {
  if (!buttonMusic_) return;
  buttonMusic_->SetSprite(eng::KeyValueStore::Main().GetInt("MusicMute", 0) == 1 ? musicOn_ : musicOff_);
}

// Flips the stored flag: 1 becomes 0, and anything else, a missing key included, becomes 1. The
// store is written first because RefreshMusic reads the flag from there.
void UIMenuManager::ButtonMusic() {
  eng::KeyValueStore::Main().SetInt("MusicMute", eng::KeyValueStore::Main().GetInt("MusicMute", 0) == 1 ? 0 : 1);
  eng::KeyValueStore::Main().Save();
  RefreshMusic();
  SoundManager::Instance()->SetupMusic();
  Click();
}

void UIMenuManager::ButtonMusicOn() {
  eng::KeyValueStore::Main().SetInt("MusicMute", 0);
  eng::KeyValueStore::Main().Save();
  RefreshMusic();
  SoundManager::Instance()->SetupMusic();
  Click();
}

void UIMenuManager::ButtonMusicOff() {
  eng::KeyValueStore::Main().SetInt("MusicMute", 1);
  eng::KeyValueStore::Main().Save();
  RefreshMusic();
  SoundManager::Instance()->SetupMusic();
  Click();
}

// Exactly one highlight is switched on: any version other than OneHand counts as two-handed. Call
// it after each change of controllVersion.
void UIMenuManager::RefreshControls() {
  bool one = GameParameter::controllVersion == ControllVersion::OneHand;
  if (button1HandSelected_) button1HandSelected_->SetActive(one);
  if (button2HandSelected_) button2HandSelected_->SetActive(!one);
}

void UIMenuManager::ChangeTypeControll1Hand() {
  Click();
  GameParameter::controllVersion = ControllVersion::OneHand;
  RefreshControls();
  Feature_SETTING_CONTROL e;
  e.action_name = Feature_SETTING_CONTROL::ACTION_NAME::_change;
  e.type_controll = Feature_SETTING_CONTROL::TYPE_CONTROLL::_1hand;
  Tracker::LogEvent(e);
}

void UIMenuManager::ChangeTypeControll2Hand() {
  Click();
  GameParameter::controllVersion = ControllVersion::TwoHand;
  RefreshControls();
  Feature_SETTING_CONTROL e;
  e.action_name = Feature_SETTING_CONTROL::ACTION_NAME::_change;
  e.type_controll = Feature_SETTING_CONTROL::TYPE_CONTROLL::_2hand;
  Tracker::LogEvent(e);
}

// Enables just the button of the current step. A stored step outside the list, for instance after
// the list has become shorter, is treated as the first; the store itself is not corrected here.
void UIMenuManager::RefreshLadder() {
  int at = eng::KeyValueStore::Main().GetInt(kLadderKey, 0);
  if (at < 0 || at >= static_cast<int>(listBtnFreeCoin_.size())) at = 0;
  for (size_t i = 0; i < listBtnFreeCoin_.size(); ++i)
    if (auto& b = listBtnFreeCoin_[i]) b->SetInteractable(static_cast<int>(i) == at);
}

void UIMenuManager::OpenPopupFreeCoin() {
  FirstOpen("value_open_freecoin");
  Click();
  // Done before the popup appears, so it opens with the right button enabled.
  RefreshLadder();
  OpenPopup(popupFreeCoin_.get(), contentPopupFreeCoin_.get());
}

void UIMenuManager::ClosePopupFreeCoin() {
  Click(true);
  ClosePopup(popupFreeCoin_.get(), contentPopupFreeCoin_.get());
}

// Pays the current ladder step once the video's reward arrives. Without an ads manager the tap
// does nothing.
void UIMenuManager::ClickButtonFreeCoin() {
  AdsManager* ads = AdsManager::instance.get();
  if (!ads) return;
  eng::Ref<UIMenuManager> self = this;
  ads->ShowRewardVideo(
      [self] {
        if (!self || !Manager::database) return;
        // The step is read when the reward arrives, so two taps before it pay one step once.
        int steps = static_cast<int>(self->listValueFreeCoin.size());
        int i = eng::KeyValueStore::Main().GetInt(kLadderKey, 0);
        if (i < 0 || i >= steps) i = 0;
        int amount = self->listValueFreeCoin[static_cast<size_t>(i)];
        Manager::database->Coin(Manager::database->Coin() + amount);
        Manager::Instance()->SaveData();
        self->CallStartEffectCoin(3, amount);
        // Moves on one step and wraps after the last: with three values, step 2 pays the third
        // amount and stores 0. Saving comes before RefreshLadder, which reads the step back from
        // the store.
        eng::KeyValueStore::Main().SetInt(kLadderKey, i + 1 >= steps ? 0 : i + 1);
        eng::KeyValueStore::Main().Save();
        self->RefreshLadder();
      },
      "ra_free_coin_menu");
}

void UIMenuManager::ClosePanelFistGift() {
  Click(true);
  if (!panelFirstGift_ || !panelFirstGift_->activeSelf()) return;
  AnimationPopup::Instance()->HidePopup(*contentFirstGift_, TypePopup::Scale);
  eng::Ref<eng::GameObject> ref = panelFirstGift_;
  // The panel must stay active while its content animates out; switching it off at once would cut
  // the animation short.
  Invoke(
      [ref] {
        if (ref) ref->SetActive(false);
      },
      0.25f + AnimationPopup::kTimeExtra);
  // A second tap during that delay still finds the panel active and lands here, so nothing is
  // saved twice.
  if (Manager::database && Manager::database->isFirstTut) {
    BackkeyManager::Instance()->ChangeCurrentPopup(CurrentPopup::Menu);
  } else if (Manager::database) {
    // Marks the first visit as finished, so later menu starts skip FirstVisitAfterTutorial.
    Manager::database->isFirstTut = true;
    Manager::Instance()->SaveData();
    BackkeyManager::Instance()->ChangeCurrentPopup(CurrentPopup::Menu);
  }
}

void UIMenuManager::ShowPopupNoInternet() {
  OpenPopup(popupNoInternet_.get(), contentPopupInternet_.get());
}

void UIMenuManager::ClosePopupNoInternet() {
  Click(true);
  ClosePopup(popupNoInternet_.get(), contentPopupInternet_.get());
}

// Resets the popup each time it opens: the question is shown, the thank-you part is hidden and all
// five stars are unlit, whatever an earlier rating left behind.
void UIMenuManager::ShowPopRateUs() {
  Click();
  closeRate = false;
  OpenPopup(popupRate_.get(), contentPopRate_.get());
  Find("Rate")->SetActive(true);
  Find("Rate_success")->SetActive(false);
  for (int star = 1; star <= 5; ++star) Find(fmt::format("Star{} On", star).c_str())->SetActive(false);
}

void UIMenuManager::ClosePopRate() {
  Click(true);
  // Tells the delayed close in Rate_Star that the popup has already been closed by hand.
  closeRate = true;
  ClosePopup(popupRate_.get(), contentPopRate_.get());
}

// Stores the rating and lights the stars up to it: 3 lights stars 1 to 3 and clears 4 and 5. Only
// a rating of 5 opens the store page.
void UIMenuManager::Rate_Star(int index) {
  eng::KeyValueStore::Main().SetInt("StarRate", index);
  eng::KeyValueStore::Main().Save();
  for (int star = 1; star <= 5; ++star) Find(fmt::format("Star{} On", star).c_str())->SetActive(star <= index);
  if (index == 5) GameManager::OpenStorePage();
  eng::Ref<UIMenuManager> self = this;
  // Two seconds after the tap the question gives way to the thank-you part, and one second later
  // the popup closes itself unless closeRate shows it is already closed. Each stage tests the Ref
  // again, since the menu may disappear during either wait.
  Invoke(
      [self] {
        if (!self) return;
        self->Find("Rate")->SetActive(false);
        self->Find("Rate_success")->SetActive(true);
        self->Invoke(
            [self] {
              if (self && !self->closeRate) self->ClosePopRate();
            },
            1);
      },
      2);
}
