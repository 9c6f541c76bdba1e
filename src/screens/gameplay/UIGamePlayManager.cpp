/*
 * Runs the screen of a match: it looks up the scene's objects, wires the buttons, shows the
 * countdown, the popups and the end panel, and pays out the coins. OnCreated has to run first,
 * because the other methods work on the references it stores. Scores, game mode and match state
 * live in the Manager session, while flags and routine handles kept here stop double taps and
 * repeated payouts. The three ShowEndGame methods share ShowEndPanel, credit the reward and bring
 * in the follow-up buttons after a delay. Lambdas that touch the screen later hold an eng::Ref to
 * it and test that first.
 */
#include "screens/gameplay/UIGamePlayManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "duel/fighter/PlayerDirection.h"
#include "duel/fighter/barre.h"
#include "duel/match/GameBegin.h"
#include "duel/match/GameManager.h"
#include "duel/match/cameraDualJoystick.h"
#include "duel/match/weaponChoose.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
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
#include "services/Feature_PLAY_MODE.h"
#include "services/Feature_SETTING_CONTROL.h"
#include "services/RateGameCallColtrol.h"
#include "services/Tracker.h"
#include "session/CountUp.h"
#include "session/GameParameter.h"
#include "session/Manager.h"
#include "session/SoundManager.h"

namespace {

constexpr const char* kScreen = "ui/GamePlay.json";
constexpr float kButtonsDelay = 3;  // seconds from the panel to its replay and home buttons
// How far, along each axis, a coin's midpoint may lie from its start.
constexpr float kPieceSpread = 100;
// Seconds between the starts of two successive coins.
constexpr float kPieceInterval = 0.05f;

Manager& Session() {
  return *Manager::Instance();
}

// The cast checks nothing, so the session's mode number has to agree with the values of TYPE_MODE.
Feature_PLAY_MODE::TYPE_MODE ModeType() {
  return static_cast<Feature_PLAY_MODE::TYPE_MODE>(Session().GetTypePlayMode());
}

// A name or from that the caller leaves out is sent as the zero value of its enum. The mode is
// read at the time of the call, so send the event before changing the session's mode.
void SendPlayMode(Feature_PLAY_MODE::ACTION_TYPE action, bool won, Feature_PLAY_MODE::ACTION_NAME name = {},
                  Feature_PLAY_MODE::FROM from = {}) {
  Feature_PLAY_MODE e;
  e.action_type = action;
  e.type_mode = ModeType();
  e.action_name = name;
  e.from = from;
  e.status = won ? Feature_PLAY_MODE::STATUS::_win : Feature_PLAY_MODE::STATUS::_lose;
  Tracker::LogEvent(e);
}

// Gives null both for an empty holder and for a holder without a bar, so callers have to test the
// result before reading Hp.
barre* BarOf(const eng::Ref<eng::GameObject>& holder) {
  return holder ? holder->GetComponentInChildren<barre>(true) : nullptr;
}

// Indexed by the number of the GameMode in OnCreated, so the order here has to follow that enum.
// The texts are also the keys under which the first visit to a mode is remembered; changing one
// makes that mode count as unvisited again.
const char* const kModeFlags[] = {"value_play_story", "value_play_survival", "value_play_online", "value_play_2player"};

// The screen's objects by name while OnCreated looks up some seventy of them: one walk of the tree
// instead of one per look-up. Kept between rounds, so it takes no memory anew.
struct ScreenName {
  // A view and not a copy: an entry can be used only as long as the text it points into stays
  // where it is.
  std::string_view name;
  uint32_t order;  // place in a depth-first search, so the first of equal names is the one it would find
  eng::GameObject* object;
};
std::vector<ScreenName>& NamesOnScreen() {
  // One list shared by all callers. Its contents go stale after OnCreated, and indexedNames_ keeps
  // Find from reading them then.
  static std::vector<ScreenName> names;
  return names;
}

// Names ordered by length first: most names of the screen differ in length, so few comparisons read
// their letters.
bool NameBefore(std::string_view a, std::string_view b) {
  // "Rate" comes before "Star1" because 4 letters are fewer than 5; "Star1" and "Star2" are
  // equally long and are compared by letters. The sort in OnCreated and the binary search in Find
  // must both use this order, or the search misses names that are there.
  return a.size() != b.size() ? a.size() < b.size() : a < b;
}

// Adds a parent before its children, so the list's size at each push numbers the objects in
// depth-first order. The starting object itself is not added, and a destroyed child is skipped
// together with everything below it.
void CollectNames(eng::GameObject& o, std::vector<ScreenName>& out) {
  for (eng::GameObject* c : o.children()) {
    if (c->destroyed()) continue;
    out.push_back({c->name(), static_cast<uint32_t>(out.size()), c});
    CollectNames(*c, out);
  }
}

}  // namespace

// Answers from the sorted index while OnCreated has it switched on, and by a walk of the tree
// otherwise. The result comes from a reference in the second case and from a tested entry in the
// first, so callers use it without a null test.
eng::GameObject* UIGamePlayManager::Find(const char* name) {
  if (indexedNames_) {
    const auto& names = NamesOnScreen();
    std::string_view key(name);
    auto it = std::lower_bound(names.begin(), names.end(), key,
                               [](const ScreenName& entry, std::string_view k) { return NameBefore(entry.name, k); });
    // lower_bound lands on the first of several equal names, which the sort has put in depth-first
    // order. A miss, or an object destroyed since the walk, falls through to the slower search
    // below.
    if (it != names.end() && it->name == key && !it->object->destroyed()) return it->object;
  }
  return &screens::Need(gameObject(), name, kScreen);  // names what is missing
}

void UIGamePlayManager::Load(eng::FieldReader& fields) {
  fields.Read("timeCountDownRevival", timeCountDownRevival);
  fields.Read("fightSeconds", fightSeconds);
  fields.Read("coinFactorSurvivalWin", coinFactorSurvivalWin);
  // A negative factor would turn the survival reward into a deduction from the player's coins.
  if (coinFactorSurvivalWin < 0) fields.Fail("coinFactorSurvivalWin", "coins per point, not negative");
  // OnFrame divides by this value to fill the revival image, so zero must not get through.
  if (timeCountDownRevival < 1) fields.Fail("timeCountDownRevival", "at least one second");
}

void UIGamePlayManager::OnCreated() {
  // Named before the tree is collected, so that the look-up of "popRate" further down meets it
  // under that name.
  RateGameCallColtrol::Instance()->CallRate(1, &gameObject())->SetName("popRate");
  auto& names = NamesOnScreen();
  names.clear();
  CollectNames(gameObject(), names);
  // Equal names are put in tree order, which makes the binary search in Find return the same
  // object as a depth-first walk would.
  std::sort(names.begin(), names.end(), [](const ScreenName& a, const ScreenName& b) {
    return a.name != b.name ? NameBefore(a.name, b.name) : a.order < b.order;
  });
  indexedNames_ = true;
  Manager& s = Session();
  auto label = [&](const char* n) { return Find(n)->GetComponent<eng::Label>(); };
  countdown_ = label("Countdown");
  textCoinReward_ = label("textCoinReward");
  coinCounter_ = Find("textCoinReward")->GetComponent<EffectUpScore>();
  textScore_ = label("textScore");
  textX2CoinInButton_ = label("textX2CoinInButton");
  textCountDownRevival_ = label("textCountDownRevival");
  buttonMusicOn_ = Find("buttonMusicOn")->GetComponent<eng::UiImage>();
  buttonMusicOff_ = Find("buttonMusicOff")->GetComponent<eng::UiImage>();
  imgBGRevival_ = Find("imgBGRevival")->GetComponent<eng::UiImage>();
  selectControl_ = Find("selectControl");
  poupPause_ = Find("poupPause");
  contentPopupPause_ = Find("contentPopupPause");
  uiEndGame_ = Find("uiEndGame");
  popupRevival_ = Find("popupRevival");
  textNoThankRevival_ = Find("textNoThankRevival");
  textWinEndGame_ = Find("textWinEndGame");
  textLoseEndGame_ = Find("textLoseEndGame");
  listEffectCoin_ = Find("listEffectCoin");
  posEndCoin_ = Find("posEndCoin");
  posStartEffectCoin_ = Find("posStartEffectCoin");
  popRate_ = Find("popRate");
  popRateGift_ = Find("popRateGift");
  popupFreeVipWeapon_ = Find("popupFreeVipWeapon");
  contentPopupFreeVipWeapon_ = Find("contentPopupFreeVipWeapon");
  // Index 0 stands for player 1 and index 1 for player 2, here and in the bubble, head and age
  // arrays.
  popupEmotion_[0] = Find("popupEmotion1");
  popupEmotion_[1] = Find("popupEmotion2");
  bubbles_[0] = Find("listEmotion_Player1");
  bubbles_[1] = Find("listEmotion_Player2");

  // The listeners below are kept by the buttons, so they capture this reference and test it
  // instead of relying on the screen still being there.
  eng::Ref<UIGamePlayManager> self = this;
  auto call = [this](void (UIGamePlayManager::*fn)()) { return screens::Call(this, fn); };
  screens::BindButtons([this](const char* name) -> eng::GameObject& { return *Find(name); }, kScreen,
                       {
                           {"ButtonPause", call(&UIGamePlayManager::ButtonPause)},
                           {"ButtonResume", call(&UIGamePlayManager::ButtonResum)},
                           {"ButtonHomePause", call(&UIGamePlayManager::ButtonHome)},
                           {"buttonMusicOn", call(&UIGamePlayManager::ButtonMusicOn)},
                           {"buttonMusicOff", call(&UIGamePlayManager::ButtonMusicOff)},
                           {"ButtonOneHand",
                            [self] {
                              if (self) self->ButtonSelectControl(true);
                            }},
                           {"ButtonTwoHand",
                            [self] {
                              if (self) self->ButtonSelectControl(false);
                            }},
                           {"buttonX2Coin", call(&UIGamePlayManager::ButtonX2Coin)},
                           {"buttonReplayStoryQuickplaywinSurvival", call(&UIGamePlayManager::ButtonReplay)},
                           {"buttonContinueStory", call(&UIGamePlayManager::ButtonContinueStory)},
                           {"buttonReplayQuickplayLose", call(&UIGamePlayManager::ButtonReplay)},
                           {"buttonReplayQuickplayLose2", call(&UIGamePlayManager::ButtonReplay)},
                           {"buttonTryCharacter", call(&UIGamePlayManager::ButtonTryCharacterAndWeapon)},
                           {"buttonHomeEndGame", call(&UIGamePlayManager::ButtonHomeEndGame)},
                           {"buttonWatchAdsSurvival", call(&UIGamePlayManager::ButtonWatchAdsSurvival)},
                           {"textNoThankRevival", call(&UIGamePlayManager::ButtonNoThank)},
                           {"ButtonCloseRateGift", call(&UIGamePlayManager::ClosePopupRateGift)},
                           {"ButtonCloseRate", call(&UIGamePlayManager::ClosePopRate)},
                           {"CloseFreeVipWeapon", call(&UIGamePlayManager::CloseFreeVipWeapon)},
                           {"btnEmotion1",
                            [self] {
                              if (self) self->OpenPopupEmotion(0);
                            }},
                           {"btnEmotion2",
                            [self] {
                              if (self) self->OpenPopupEmotion(1);
                            }},
                       });
  // Each listener keeps its own copy of star, so the third button calls Rate_Star(3) whatever the
  // loop variable did afterwards.
  for (int star = 1; star <= 5; ++star)
    if (auto* b = Find(("Star" + std::to_string(star)).c_str())->GetComponent<eng::Button>())
      b->AddListener([self, star] {
        if (self) self->Rate_Star(star);
      });
  for (size_t i = 0; i < vipWeapons.size(); ++i) {
    eng::GameObject* offer = Find(("VipWeapon" + std::to_string(i)).c_str());
    // These numbers count from 1 while GetAvatarWeapon counts from 0, hence the minus one below:
    // weapon 15 takes picture 14. The listener passes on the number counted from 1, as
    // idTempWeapon expects it.
    int weapon = vipWeapons[i];
    if (auto* icon = offer->FindDescendant("VipWeapon" + std::to_string(i) + " Icon"))
      if (auto* image = icon->GetComponent<eng::UiImage>()) image->sprite = s.GetAvatarWeapon(weapon - 1);
    if (auto* b = offer->GetComponent<eng::Button>())
      b->AddListener([self, weapon] {
        if (self) self->SelectVipWeapon(weapon);
      });
  }
  for (int player = 0; player < 2; ++player) {
    const auto& choices = popupEmotion_[player]->FindChild("Choices")->children();
    // A choice's place under "Choices" is the index of the bubble it brings up, so the children
    // here and those of the player's emotion list must be kept in the same order.
    for (size_t i = 0; i < choices.size(); ++i)
      if (auto* b = choices[i]->GetComponent<eng::Button>())
        b->AddListener([self, player, index = static_cast<int>(i)] {
          if (self) self->ClickEmotion(player, index);
        });
  }
  // Activation hooks may change the tree from here on: look-ups walk it again.
  indexedNames_ = false;
  // These have to start inactive: endPanelShown, revivalShown and pauseShown read the active flag,
  // and a panel left on would make the ShowEndGame methods return without paying.
  for (auto* o : {selectControl_.get(), poupPause_.get(), uiEndGame_.get(), popupRevival_.get(), textWinEndGame_.get(),
                  textLoseEndGame_.get(), popRate_.get(), popRateGift_.get(), popupFreeVipWeapon_.get(),
                  popupEmotion_[0].get(), popupEmotion_[1].get()})
    o->SetActive(false);
  for (auto& list : bubbles_)
    for (eng::GameObject* bubble : list->children()) bubble->SetActive(false);
  for (eng::GameObject* c : listEffectCoin_->children()) c->SetActive(false);
  if (s.gameMode == GameMode::Survival) {
    GameParameter::coefficientArmorPlayerSurvival = 1;
    GameParameter::coefficientDamePlayerSurvival = 1;
    // The duel's names, portraits and round markers have no place in a survival run.
    Find("uiTopStoryMode")->SetActive(false);
  }

  // Two players share the screen: the one-hand scheme, without attack and jump buttons, until the
  // menu restores the player's own scheme.
  if (s.gameMode == GameMode::TwoPlayer && GameParameter::controllVersion == ControllVersion::TwoHand) {
    // Changed before CheckControlPlayer is called, so that the call finds the new scheme in place.
    GameParameter::controllVersion = ControllVersion::OneHand;
    GameParameter::epControll2Player = true;
    if (eng::GameObject* bout = engine().FindIncludingInactive("bout"))
      if (auto* p1 = bout->GetComponent<PlayerDirection>()) p1->CheckControlPlayer();
  }
  // isFirstTut being true means that the tutorial is over, so the first match is the one where it
  // is still false. Without a database nothing is treated as a first match.
  bool firstMatch = Manager::database && !Manager::database->isFirstTut;
  // The computer playing both sides (the sim) is asked nothing.
  eng::GameObject* bout = engine().FindIncludingInactive("bout");
  PlayerDirection* p1 = bout ? bout->GetComponent<PlayerDirection>() : nullptr;
  // Set ahead of CheckShowFreeVipWeapon below, which reads it to leave out the weapon offer.
  computerOnly_ = p1 && p1->AiMaster;
  // The control choice belongs to the opening round, when neither side has won one. Time stands
  // still from here until ButtonSelectControl sets the scale back to 1.
  if (firstMatch && s.playerBo == 0 && s.enemyBo == 0 && !computerOnly_) {
    selectControl_->SetActive(true);
    engine().SetTimeScale(0);
  }

  if (AdsManager* ads = AdsManager::instance.get()) ads->ShowBanner();
  // A round starts: counted in the record, which is saved before and after the set-up.
  s.SaveData();
  if (Manager::database) CountUp(Manager::database->countPlayNoAds);
  // May find nothing. The countdown, the score plates and the coin sum therefore test round_
  // before they use it.
  round_ = engine().FindObjectOfType<GameBegin>();
  CheckShowFreeVipWeapon();
  RefreshMusicButtons();
  SoundManager::Instance()->PlaySoundBG(TypeSoundBG::Gameplay);
  bool quick = s.gameMode == GameMode::QuickPlay, two = s.gameMode == GameMode::TwoPlayer;
  Find("btnEmotion1")->SetActive(quick || two);
  Find("btnEmotion2")->SetActive(two);
  // The 5 seconds are taken off the first wait alone, so the first taunt tends to come sooner than
  // the later ones.
  if (quick) StartRoutine(RandomEmotionAI(5));
  heads_[0] = engine().FindIncludingInactive("Tete");
  heads_[1] = engine().FindIncludingInactive("Tete (3)");
  SetupTopBar();
  BackkeyManager::Instance()->ChangeCurrentPopup(CurrentPopup::Ingame);
  s.lastTimePlayLevel = static_cast<float>(engine().time.realTime);
  if (s.playerBo == 0) s.lastTimePlayBo3 = s.lastTimePlayLevel;
  s.SaveData();

  Feature_LEVEL_USER e;
  if (!firstMatch) {
    int mode = static_cast<int>(s.gameMode);
    // A mode number outside the table gives null and is not reported. For the others a stored flag
    // makes the event go out on the first visit only, and it is written before the event is sent.
    const char* flag = mode >= 0 && mode < 4 ? kModeFlags[mode] : nullptr;
    if (flag && eng::KeyValueStore::Main().GetInt(flag, 0) == 0) {
      eng::KeyValueStore::Main().SetInt(flag, 1);
      eng::KeyValueStore::Main().Save();
      e.value = flag;
      Tracker::LogEvent(e);
    }
  } else if (s.playerBo == 0 && s.enemyBo == 0) {
    e.value = "1_start";
    Tracker::LogEvent(e);
  }
}

void UIGamePlayManager::SetupTopBar() {
  Manager& s = Session();
  // Stays null without a loaded database; the portraits then fall back to "char_default".
  const Database* d = Manager::database ? &*Manager::database : nullptr;
  auto name = [&](const char* object, const std::string& text) {
    if (auto* l = Find(object)->GetComponent<eng::Label>()) l->SetText(text);
  };
  auto portrait = [&](const char* object, const std::string& id) {
    eng::GameObject* o = Find(object);
    auto* image = o->GetComponent<eng::UiImage>();
    // An id without a picture hides its portrait, so no empty image is drawn; a later call with a
    // known id shows it again.
    const eng::Sprite* sprite = s.GetAvatarSprite(id);
    o->SetActive(sprite != nullptr);
    if (image) image->sprite = sprite;
  };
  // A character on trial wins over the saved one, and both flags have to be set for that. In
  // two-player mode the second portrait shows the saved second character, and in other modes the
  // current opponent.
  std::string p1 = s.isTryCharacer && s.isTryCharacer1 ? s.idTempCharacter : d ? d->idCharacter : "char_default";
  std::string p2 = s.gameMode == GameMode::TwoPlayer ? (d ? d->idCharacter2 : "char_default") : s.idCurEnemyStory;
  portrait("spritePlayer", p1.empty() ? "char_default" : p1);
  portrait("spriteEnermy", p2.empty() ? "char_default" : p2);
  if (s.gameMode == GameMode::TwoPlayer) {
    name("textNamePlayer1", ResourceManager::GetString("player_1"));
    name("textNamePlayer2", ResourceManager::GetString("player_2"));
  } else if (s.gameMode == GameMode::QuickPlay) {
    // Quick play prefers the stored name and the rival's name that the loading screen holds; where
    // either is empty, a translated text takes its place.
    std::string you = eng::KeyValueStore::Main().GetString("fb_name", "");
    name("textNamePlayer1", you.empty() ? ResourceManager::GetString("player_you") : you);
    const std::string& rival = LoadingAnim::Instance()->opponentName();
    name("textNamePlayer2", rival.empty() ? ResourceManager::GetString("player_enemy") : rival);
  } else {
    name("textNamePlayer1", ResourceManager::GetString("player_you"));
    name("textNamePlayer2", ResourceManager::GetString("player_enemy"));
  }
  // One won round lights a side's marker; a count of 0 leaves it off.
  Find("imgBoPlayer")->SetActive(s.playerBo == 1);
  Find("imgBoEnemy")->SetActive(s.enemyBo == 1);
}

void UIGamePlayManager::OnFirstFrame() {
  // The flag lets the loading screen be ended, and the control list filled, a single time even if
  // this is called again.
  if (checkAnimLoading) return;
  checkAnimLoading = true;
  LoadingAnim* loading = LoadingAnim::Instance();
  // Survival and the free weapon offer drop the loading screen straight away. Otherwise the ending
  // has to match the kind of loading that is showing, online or plain.
  if (Session().gameMode == GameMode::Survival || showFreeVipWeapon)
    loading->DisableLoading();
  else if (loading->onlineShown())
    loading->CallEndLoadingOnline();
  else
    loading->CallEndLoading();
  // Collected for ProcessCameraEndGame, which hides them when the match ends. Names that give no
  // object are passed over.
  for (const char* n : {"Left Joystick", "Right Joystick", "Attack Button", "Jump Button", "ButtonPause"})
    if (eng::GameObject* o = engine().Find(n)) listUIDisableEndGameStory_.push_back(o);
}

void UIGamePlayManager::OnFrame() {
  UpdateCountdown();
  PlaceBubbles();
  AgeBubbles();
  // Counts in unscaled time, so the offer runs down at the same pace whatever the time scale is.
  // Reaching zero merely ends the counting here; the popup is closed by its buttons.
  if (revivalCounting_ && revivalLeft_ > 0) {
    revivalLeft_ -= engine().time.unscaledDeltaTime;
    if (revivalLeft_ < 0) revivalLeft_ = 0;
    // Cut down, not rounded: 4.9 seconds left reads 4, and anything under one second reads 0. The
    // label is rewritten only when this whole number changes.
    int whole = static_cast<int>(revivalLeft_);
    if (whole != revivalShown_ && textCountDownRevival_) {
      revivalShown_ = whole;
      textCountDownRevival_->SetText(std::to_string(whole));
    }
    if (imgBGRevival_) imgBGRevival_->SetFillAmount(revivalLeft_ / timeCountDownRevival);
  }
}

void UIGamePlayManager::UpdateCountdown() {
  // Both can be missing, and the countdown is then left as it is.
  if (!countdown_ || !round_) return;
  eng::GameObject& o = countdown_->gameObject();
  GameState state = Session().gameState;
  if (state == GameState::CountDown) {
    // Play starts count - 1 steps after the set-up.
    int seconds = static_cast<int>(std::ceil((round_->count - 1) * eng::Time::kFixedStep));
    // Rounded up and held at 1 or more, so the countdown does not show 0. If a step were 0.02 s, a
    // count of 126 would leave 125 steps or 2.5 s and read 3.
    if (seconds < 1) seconds = 1;
    if (seconds != shown_) {
      shown_ = seconds;
      countdown_->SetText(std::to_string(seconds));
    }
    if (!o.activeSelf()) o.SetActive(true);
    return;
  }
  // The fight text stays for fightSeconds of scaled time, so pausing the game also halts its
  // clock.
  if (state == GameState::Playing && sincePlay_ < fightSeconds) {
    // 0 marks the fight text as written. It cannot be mistaken for a countdown number, because
    // those are at least 1.
    if (shown_ != 0) {
      shown_ = 0;
      countdown_->SetText(ResourceManager::GetString("fight"));
    }
    sincePlay_ += engine().time.deltaTime;
    o.SetActive(sincePlay_ < fightSeconds);
    return;
  }
  // Reached in the other states and once the fight text has had its time.
  if (o.activeSelf()) o.SetActive(false);
}

void UIGamePlayManager::Click() {
  SoundManager::Instance()->PlaySoundClickButton(TypeSoundClick::Button);
}

// Rounds and the match ---------------------------------------------------------------------

void UIGamePlayManager::CaculateTotalCoinReward(bool won) {
  Manager& s = Session();
  // Without the round's set-up there are no bars to read, and the sum stays unchanged.
  if (!round_) return;
  barre* mine = BarOf(round_->BarreGauche);
  barre* theirs = BarOf(round_->BarreDroite);
  if (won) {
    // The sum grows over the rounds of a match, for it is kept in the session. Winning with Hp at
    // 0.5 adds 200 + 50 = 250; a missing bar counts as 0 and adds 200.
    s.totalCurCoinReward += 200 + static_cast<int>(100 * (mine ? mine->Hp : 0));
    // A lead of two rounds, as in 2 to 0, earns another 200. With Hp at 0.5 that last win adds 450
    // in all.
    if (s.playerBo - s.enemyBo == 2) s.totalCurCoinReward += 200;
  } else {
    // A lost round pays more the closer the opponent came to falling: an Hp of 0.5 left gives 150
    // - 50 = 100, and 0.1 left gives 140.
    s.totalCurCoinReward += 150 - static_cast<int>(100 * (theirs ? theirs->Hp : 0));
  }
}

// The round's set-up writes the score plates when a round loads; the round that decides the match
// loads none, so the plates follow each counted round here.
void UIGamePlayManager::ShowScore() {
  if (!round_) return;
  const Manager* session = Manager::Instance();
  // A plate that is missing or inactive is passed over, and so is one without a label.
  for (auto [plate, value] : {std::pair{round_->ScoreGauche.get(), session->playerBo},
                              std::pair{round_->ScoreDroite.get(), session->enemyBo}})
    if (plate && plate->activeSelf())
      if (auto* label = plate->GetComponentInChildren<eng::Label>(true)) label->SetText(std::to_string(value));
}

void UIGamePlayManager::ShowTextWinLose(bool isWin) {
  ShowScore();
  eng::GameObject* banner = isWin ? textWinEndGame_.get() : textLoseEndGame_.get();
  if (!banner) return;
  banner->SetActive(true);
  // Put back to zero each time, so that the banner grows from nothing even when it has been shown
  // before in this scene.
  banner->transform().SetLocalScale({0, 0});
  eng::Tweens::Get().Scale(*banner, {1, 1}, 0.4f).SetEase(eng::Easing::ElasticInOut);
}

void UIGamePlayManager::ProcessCameraEndGame(bool won) {
  // This state makes ButtonPause refuse to open and lets UpdateCountdown hide its label.
  Session().gameState = GameState::EndGame;
  // The controls belong to the wider scene and may be gone by now, so each reference is tested.
  for (auto& o : listUIDisableEndGameStory_)
    if (o) o->SetActive(false);
  if (auto* cam = engine().FindObjectOfType<cameraDualJoystick>()) cam->ZoomCamera(won);
}

void UIGamePlayManager::ShowEndPanel(bool isWin) {
  if (AdsManager* ads = AdsManager::instance.get()) ads->HideBanner();
  // Kept for the replay and menu events, which report the result after the panel is up.
  player1Win = isWin;
  CheckShowRate(isWin);
  Find("buttonX2Coin")->SetActive(true);
  // All follow-up buttons start hidden. The caller brings back the ones that fit the mode and the
  // result after kButtonsDelay.
  for (const char* n : {"buttonReplayStoryQuickplaywinSurvival", "buttonContinueStory", "buttonReplayQuickplayLose",
                        "buttonReplayQuickplayLose2", "buttonTryCharacter", "buttonHomeEndGame"})
    Find(n)->SetActive(false);
  isPlayerWin = isWin;
  textWinEndGame_->SetActive(false);
  textLoseEndGame_->SetActive(false);
  AnimationPopup::Instance()->ShowPopup(*uiEndGame_, TypePopup::RightToLeftDefault, 0.25f);
}

void UIGamePlayManager::ShowEndGameStoryMode(bool isWin) {
  // A second call while the panel is up would credit the coins and log the result again.
  if (endPanelShown()) return;
  Manager& s = Session();
  ShowEndPanel(isWin);
  // A copy of the match's sum. ButtonX2Coin works from it later, so both payouts rest on the same
  // number even if the session's sum is reset in between.
  coinRewardStory = s.totalCurCoinReward;
  Find("imgBGWin")->SetActive(isWin);
  Find("imgBGLose")->SetActive(!isWin);
  Find("imgBoPlayer2")->SetActive(isWin);
  Find("imgBoEnemy2")->SetActive(!isWin);
  Find("textResult")
      ->GetComponent<eng::Label>()
      ->SetText(ResourceManager::GetString(isWin ? "result_win" : "result_lose"));
  eng::Ref<UIGamePlayManager> self = this;
  bool quick = s.gameMode == GameMode::QuickPlay;
  // The mode and result are captured now and not read when the delay is over. A story win offers
  // the next fight and a story loss a replay; a quick-play win offers a replay and a quick-play
  // loss the choice between replay and trial.
  Invoke(
      [self, isWin, quick] {
        if (!self) return;
        if (isWin)
          quick ? self->ShowButtonReplay() : self->ShowButtonContinue();
        else
          quick ? self->ShowButtonReplayQuickplayLose() : self->ShowButtonReplay();
      },
      kButtonsDelay);
  // Credited and saved before the coin animation begins, so the payout does not depend on the
  // player waiting for it.
  if (Manager::database) {
    Manager::database->Coin(Manager::database->Coin() + coinRewardStory);
    s.SaveData();
  }
  CallStartEffectCoinDefault(coinRewardStory);
  // The button names the total including what was just paid: for a reward of 250 it reads 750, and
  // the video adds the missing 500.
  if (textX2CoinInButton_) textX2CoinInButton_->SetText(std::to_string(3 * coinRewardStory));
  if (textScore_) textScore_->SetText(std::to_string(s.playerBo) + " - " + std::to_string(s.enemyBo));
  BackkeyManager::Instance()->ChangeCurrentPopup(CurrentPopup::IngameWinLose);
  SendPlayMode(Feature_PLAY_MODE::ACTION_TYPE::_end, isWin);
  Tessera::Constant::LogLevelStatusFinishMode(s.GetIndexStoryMode(), isWin);
}

void UIGamePlayManager::ShowEndGameMultiplayerMode(bool isWin) {
  if (endPanelShown()) return;
  Manager& s = Session();
  ShowEndPanel(isWin);
  // A flat reward, whichever player wins, so the video button reads 600.
  coinRewardStory = 200;
  // One of the two players has won in any case, so the winning look is used for both results and
  // just the text tells them apart.
  Find("imgBGWin")->SetActive(true);
  Find("imgBGLose")->SetActive(false);
  Find("imgBoPlayer2")->SetActive(true);
  Find("imgBoEnemy2")->SetActive(false);
  // The second player's emotion button, switched on for this mode in OnCreated, goes away with the
  // fight.
  Find("btnEmotion2")->SetActive(false);
  Find("textResult")
      ->GetComponent<eng::Label>()
      ->SetText(ResourceManager::GetString(isWin ? "result_player1" : "result_player2"));
  eng::Ref<UIGamePlayManager> self = this;
  Invoke(
      [self] {
        if (self) self->ShowButtonReplay();
      },
      kButtonsDelay);
  if (Manager::database) {
    Manager::database->Coin(Manager::database->Coin() + coinRewardStory);
    s.SaveData();
  }
  CallStartEffectCoinDefault(coinRewardStory);
  if (textX2CoinInButton_) textX2CoinInButton_->SetText(std::to_string(3 * coinRewardStory));
  if (textScore_) textScore_->SetText(std::to_string(s.playerBo) + " - " + std::to_string(s.enemyBo));
  BackkeyManager::Instance()->ChangeCurrentPopup(CurrentPopup::IngameWinLose);
  SendPlayMode(Feature_PLAY_MODE::ACTION_TYPE::_end, isWin);
  Tessera::Constant::LogLevelStatusFinishMode(s.GetIndexStoryMode(), isWin);
}

void UIGamePlayManager::ShowButtonReplay() {
  // Until the tutorial is over the replay button stays hidden and home is the only way on. A
  // missing database counts as not over.
  bool tutorialOver = Manager::database && Manager::database->isFirstTut;
  Find("buttonReplayStoryQuickplaywinSurvival")->SetActive(tutorialOver);
  Find("buttonHomeEndGame")->SetActive(true);
}

void UIGamePlayManager::ShowButtonContinue() {
  // The same tutorial rule as in ShowButtonReplay, applied to the continue button.
  bool tutorialOver = Manager::database && Manager::database->isFirstTut;
  Find("buttonContinueStory")->SetActive(tutorialOver);
  Find("buttonHomeEndGame")->SetActive(true);
}

void UIGamePlayManager::ShowButtonReplayQuickplayLose() {
  Find("buttonHomeEndGame")->SetActive(true);
  // Counted from 0, unlike idTempWeapon; ButtonTryCharacterAndWeapon adds the one. It is stored
  // because that button needs it after the video.
  indexWeaponEnemy = weaponChoose::Instance()->indexWeaponEnemy;
  bool owned = false;
  if (Database* d = Manager::database ? &*Manager::database : nullptr) {
    const CharacterDB* c = d->characters.Find(Session().idCurEnemyStory);
    // The index is checked against both ends of the list before use; one outside it counts as a
    // weapon the player does not own.
    bool weaponOwned = indexWeaponEnemy >= 0 && indexWeaponEnemy < static_cast<int>(d->weapons.size()) &&
                       d->weapons[static_cast<size_t>(indexWeaponEnemy)].isUnlock;
    // Both the rival's character and the rival's weapon must be unlocked. If either is missing,
    // the trial of the pair is offered.
    owned = c && c->isUnlock && weaponOwned;
  }
  bool tutorialOver = Manager::database && Manager::database->isFirstTut;
  // Two replay buttons share one action, and at most one of them shows: the first when there is
  // nothing to try, the second beside the trial button.
  Find("buttonReplayQuickplayLose")->SetActive(tutorialOver && owned);
  Find("buttonReplayQuickplayLose2")->SetActive(tutorialOver && !owned);
  Find("buttonTryCharacter")->SetActive(!owned);
}

bool UIGamePlayManager::endPanelShown() const {
  // Besides informing callers, this is what keeps the ShowEndGame methods from running twice over.
  return uiEndGame_ && uiEndGame_->activeSelf();
}

bool UIGamePlayManager::revivalShown() const {
  return popupRevival_ && popupRevival_->activeSelf();
}

bool UIGamePlayManager::pauseShown() const {
  return poupPause_ && poupPause_->activeSelf();
}

// Panel buttons -----------------------------------------------------------------------------

void UIGamePlayManager::ActionShowAds(std::function<void()> actionDone) {
  AdsManager* ads = AdsManager::instance.get();
  // Once the coin video has been rewarded, or when there is no ads manager, the action runs at
  // once. Otherwise it is handed to the ad call, so work that must come after the ad belongs
  // inside actionDone and not behind the call.
  if (isWatchedX2Coin || !ads) {
    actionDone();
    return;
  }
  const char* position = "fa_quick_mode";
  switch (Session().gameMode) {
    case GameMode::Story:
      position = "fa_story_mode";
      break;
    case GameMode::Survival:
      position = "fa_survival_mode";
      break;
    case GameMode::TwoPlayer:
      position = "fa_2player_mode";
      break;
    default:
      break;
  }
  ads->ShowAdUnit(std::move(actionDone), position, true);
}

void UIGamePlayManager::ButtonX2Coin() {
  Click();
  AdsManager* ads = AdsManager::instance.get();
  // Tested here to spare a needless video, and again in the reward, since two videos can be
  // started before the first one pays.
  if (!ads || isWatchedX2Coin) return;
  const char* position = "ra_x2coin_quick_mode";
  switch (Session().gameMode) {
    case GameMode::Story:
      position = "ra_x2coin_story_mode";
      break;
    case GameMode::Survival:
      position = "ra_x2coin_survival_mode";
      break;
    case GameMode::TwoPlayer:
      position = "ra_x2coin_2player_mode";
      break;
    default:
      break;
  }
  eng::Ref<UIGamePlayManager> self = this;
  ads->ShowRewardVideo(
      [self] {
        // Paid once: a second reward of this scene (two taps, two videos) finds the flag set.
        if (!self || self->isWatchedX2Coin || !Manager::database) return;
        self->isWatchedX2Coin = true;
        // Twice the reward on top of the one already paid: 200 becomes 400 more, 600 altogether,
        // as the button announced.
        int amount = 2 * self->coinRewardStory;
        Manager::database->Coin(Manager::database->Coin() + amount);
        Session().SaveData();
        self->Find("buttonX2Coin")->SetActive(false);
        self->CallStartEffectCoin(amount);
      },
      position);
}

void UIGamePlayManager::ButtonReplay() {
  // Shared with ButtonContinueStory, so one tap on either blocks both. A failed internet check
  // opens the way again.
  if (oneClickButtonOnlineMode) return;
  oneClickButtonOnlineMode = true;
  BackkeyManager* back = BackkeyManager::Instance();
  back->ChangeCurrentPopup(CurrentPopup::Ingame);
  back->isClickButtonEndGame = true;
  Click();
  for (const char* n : {"buttonContinueStory", "buttonReplayStoryQuickplaywinSurvival", "buttonReplayQuickplayLose"})
    Find(n)->SetActive(false);
  SendPlayMode(Feature_PLAY_MODE::ACTION_TYPE::_action, player1Win, Feature_PLAY_MODE::ACTION_NAME::_replay);
  eng::Ref<UIGamePlayManager> self = this;
  ActionShowAds([self] {
    if (!self) return;
    Manager& s = Session();
    GameManager* gm = GameManager::instance.get();
    if (s.gameMode == GameMode::QuickPlay) {
      // Quick play goes on only after the connection check; the new opponent and the AI level are
      // drawn on success, so a failure leaves the session's match data alone.
      s.CheckInternet(
          [gm] {
            Manager& session = Session();
            session.ResetStory();
            session.RandomIdEnemy();
            if (gm) gm->AiLevel = eng::Engine::Get().random.Range(5, 10);
            LoadingAnim::Instance()->CallStartLoadingOnline();
          },
          [self] {
            Session().ShowMessage("No internet connection!");
            // Lets the player tap replay again once the connection is back.
            if (self) self->oneClickButtonOnlineMode = false;
          });
      return;
    }
    // The old match's score must be cleared before the scene loads, because the session outlives
    // the scene and OnCreated reads the round counts from it.
    s.ResetStory();
    if (s.gameMode == GameMode::Survival) {
      // A new run from the first wave, even after a free weapon moved the run's counters on.
      s.ResetSurvival();
      self->engine().LoadScene(scenes::kGamePlay);
      return;
    }
    LoadingAnim::Instance()->CallStartLoading();
    // The loading animation is started first and the scene follows a second later, which gives the
    // animation time to appear. The lambda uses nothing of this screen.
    self->Invoke([] { eng::Engine::Get().LoadScene(scenes::kGamePlay); }, 1);
  });
}

void UIGamePlayManager::ButtonContinueStory() {
  if (oneClickButtonOnlineMode) return;
  oneClickButtonOnlineMode = true;
  BackkeyManager::Instance()->isClickButtonEndGame = true;
  Click();
  for (const char* n : {"buttonContinueStory", "buttonReplayStoryQuickplaywinSurvival", "buttonReplayQuickplayLose"})
    Find(n)->SetActive(false);
  eng::Ref<UIGamePlayManager> self = this;
  ActionShowAds([self] {
    if (!self) return;
    Manager& s = Session();
    // A story win returns to the story screen, while quick play draws a new opponent and reloads
    // the fight behind the loading animation.
    if (s.gameMode == GameMode::Story) {
      s.ResetStory();
      BackkeyManager::Instance()->ChangeCurrentPopup(CurrentPopup::Menu);
      self->engine().LoadScene(scenes::kStory);
      Tessera::Constant::LogUIInteraction("game_play", "click", "replay_story_mode");
    } else if (s.gameMode == GameMode::QuickPlay) {
      BackkeyManager::Instance()->ChangeCurrentPopup(CurrentPopup::Ingame);
      s.ResetStory();
      s.RandomIdEnemy();
      LoadingAnim::Instance()->CallStartLoading();
      self->Invoke([] { eng::Engine::Get().LoadScene(scenes::kGamePlay); }, 1);
      Tessera::Constant::LogUIInteraction("game_play", "click", "replay_quick_mode");
    }
  });
}

void UIGamePlayManager::ButtonTryCharacterAndWeapon() {
  Click();
  AdsManager* ads = AdsManager::instance.get();
  if (!ads) return;
  eng::Ref<UIGamePlayManager> self = this;
  ads->ShowRewardVideo(
      [self] {
        // The session is changed in here and not on the tap, so a video that ends without calling
        // this leaves the player's own character and weapon in use.
        if (!self) return;
        Manager& s = Session();
        s.isTryCharacer = s.isTryCharacer1 = true;
        s.idTempCharacter = s.idCurEnemyStory;
        s.isTryWeapon = s.isTryPlayer1 = true;
        // Turns the index counted from 0 into a weapon number: index 14 becomes weapon 15.
        s.idTempWeapon = self->indexWeaponEnemy + 1;
        s.gameMode = GameMode::QuickPlay;
        s.ResetStory();
        if (GameManager* gm = GameManager::instance.get()) gm->AiLevel = eng::Engine::Get().random.Range(5, 10);
        s.RandomIdEnemy();
        LoadingAnim::Instance()->CallStartLoadingOnline();
      },
      "ra_try_character_weapon_ingame");
}

void UIGamePlayManager::LeaveForMenu(bool fromPause) {
  // Ends the running routines first, among them the endless taunts of RandomEmotionAI, which would
  // otherwise go on while an ad is up.
  StopAllRoutines();
  BackkeyManager* back = BackkeyManager::Instance();
  back->isClickButtonEndGame = true;
  Click();
  // The pause popup set the scale to 0. Without this line the menu would start with its time
  // standing still.
  engine().SetTimeScale(1);
  Session().isShowStoryPopup = false;
  back->ChangeCurrentPopup(CurrentPopup::Menu);
  SendPlayMode(Feature_PLAY_MODE::ACTION_TYPE::_action, player1Win, {},
               fromPause ? Feature_PLAY_MODE::FROM::_pause : Feature_PLAY_MODE::FROM::_endgame);
  // Captures nothing, so it can run after an ad even when this screen no longer exists.
  auto load = [] { eng::Engine::Get().LoadScene(scenes::kMenu); };
  // A player still in the tutorial, or one without a database, goes to the menu without an ad.
  if (Manager::database && Manager::database->isFirstTut)
    ActionShowAds(load);
  else
    load();
}

void UIGamePlayManager::ButtonHome() {
  LeaveForMenu(true);
}

void UIGamePlayManager::ButtonHomeEndGame() {
  LeaveForMenu(false);
}

// Pause, music and the control choice ------------------------------------------------------

void UIGamePlayManager::ButtonPause() {
  // No pause over an open pause popup or a finished match, where stopping time would also hold up
  // the end sequence.
  if (pauseShown() || Session().gameState == GameState::EndGame) return;
  Click();
  eng::Ref<UIGamePlayManager> self = this;
  // Runs after the ad, if there is one. The popup is tested again because two quick taps can each
  // have asked for an ad before either opened it.
  auto open = [self] {
    if (!self || self->pauseShown()) return;
    self->poupPause_->SetActive(true);
    AnimationPopup::Instance()->ShowPopup(*self->contentPopupPause_, TypePopup::Scale);
    BackkeyManager::Instance()->ChangeCurrentPopup(CurrentPopup::IngamePause);
    // Time stops when the popup opens and not at the tap.
    self->engine().SetTimeScale(0);
  };
  if (AdsManager* ads = AdsManager::instance.get())
    ads->ShowAdUnit(open, "fa_pause_game");
  else
    open();
}

void UIGamePlayManager::ButtonResum() {
  if (!pauseShown()) return;
  engine().SetTimeScale(1);
  AnimationPopup::Instance()->HidePopup(*contentPopupPause_, TypePopup::Scale);
  eng::Ref<eng::GameObject> backdrop = poupPause_;
  eng::Ref<eng::GameObject> content = contentPopupPause_;
  Invoke(
      [backdrop, content] {
        // The content shrinks first and the backdrop goes when that is done. If the player has
        // paused again within this short time, the content is shown once more and the backdrop has
        // to stay.
        if (backdrop && !(content && AnimationPopup::Instance()->IsShown(*content))) backdrop->SetActive(false);
      },
      0.25f + AnimationPopup::kTimeExtra);
  Click();
  BackkeyManager::Instance()->ChangeCurrentPopup(CurrentPopup::Ingame);
}

void UIGamePlayManager::RefreshMusicButtons() {
  // A missing setting means that music is on. The button matching the current state is drawn solid
  // and the other at 0.3 alpha.
  bool muted = eng::KeyValueStore::Main().GetInt("MusicMute", 0) == 1;
  if (buttonMusicOn_) buttonMusicOn_->color = {1, 1, 1, muted ? 0.3f : 1.0f};
  if (buttonMusicOff_) buttonMusicOff_->color = {1, 1, 1, muted ? 1.0f : 0.3f};
}

void UIGamePlayManager::ButtonMusicOn() {
  Click();
  // SetupMusic is called without an argument, so the new setting is stored before it runs.
  eng::KeyValueStore::Main().SetInt("MusicMute", 0);
  eng::KeyValueStore::Main().Save();
  RefreshMusicButtons();
  SoundManager::Instance()->SetupMusic();
}

void UIGamePlayManager::ButtonMusicOff() {
  Click();
  eng::KeyValueStore::Main().SetInt("MusicMute", 1);
  eng::KeyValueStore::Main().Save();
  RefreshMusicButtons();
  SoundManager::Instance()->SetupMusic();
}

void UIGamePlayManager::ButtonSelectControl(bool isOneHand) {
  // A tap after the choice is made is ignored; it would log a second choice and could start time
  // again under another popup.
  if (!selectControl_ || !selectControl_->activeSelf()) return;
  GameParameter::controllVersion = isOneHand ? ControllVersion::OneHand : ControllVersion::TwoHand;
  Feature_SETTING_CONTROL e;
  e.action_name = Feature_SETTING_CONTROL::ACTION_NAME::_choose;
  e.type_controll =
      isOneHand ? Feature_SETTING_CONTROL::TYPE_CONTROLL::_1hand : Feature_SETTING_CONTROL::TYPE_CONTROLL::_2hand;
  Tracker::LogEvent(e);
  selectControl_->SetActive(false);
  // Looked up after controllVersion is set, so that the running fight takes over the new scheme at
  // once.
  if (eng::GameObject* bout = engine().FindIncludingInactive("bout"))
    if (auto* p1 = bout->GetComponent<PlayerDirection>()) p1->CheckControlPlayer();
  // Ends the halt that OnCreated began for the first match.
  engine().SetTimeScale(1);
}

// The revival offer --------------------------------------------------------------------------

void UIGamePlayManager::ShowCountDownSurvival(int score) {
  // The routine handle stays set until the offer is answered, so repeated calls while the fighter
  // is down do not restart the countdown.
  if (revivalShown() || revivalRoutine_) return;
  revivalRoutine_ = StartRoutine(RevivalOffer(score));
}

eng::Routine UIGamePlayManager::RevivalOffer(int score) {
  // -1 stands for "no score given" and leaves the session's score as it was.
  if (score != -1) Session().scoreSurvival = score;
  bool survival = Session().gameMode == GameMode::Survival;
  Find("textNoticeRevivalSurvival")->SetActive(survival);
  Find("textNoticeRevivalStory")->SetActive(!survival);
  popupRevival_->SetActive(true);
  textNoThankRevival_->SetActive(false);
  BackkeyManager::Instance()->ChangeCurrentPopup(CurrentPopup::SurvivalRevival);
  revivalLeft_ = timeCountDownRevival;
  // No whole second equals -1, so OnFrame writes the label on its first pass.
  revivalShown_ = -1;
  revivalCounting_ = true;
  if (textCountDownRevival_) {
    eng::GameObject& number = textCountDownRevival_->gameObject();
    // A tween left from an earlier offer would go on changing the scale, so it is ended before the
    // number is set to 1.5 and shrunk again.
    eng::Tweens::Get().Kill(number);
    number.transform().SetLocalScale({1.5f, 1.5f});
    eng::Tweens::Get().Scale(number, {1, 1}, 0.8f).SetEase(eng::Easing::QuadOut);
  }
  co_await eng::WaitSeconds{3};
  // The offer may have been answered during the wait, so it is tested before the refusal button is
  // brought in.
  if (revivalShown()) textNoThankRevival_->SetActive(true);
}

void UIGamePlayManager::ButtonWatchAdsSurvival() {
  Click();
  AdsManager* ads = AdsManager::instance.get();
  // Tested before the video and again in each reward, since the player can refuse the offer in
  // between.
  if (!ads || !revivalShown()) return;
  Manager& s = Session();
  eng::Ref<UIGamePlayManager> self = this;
  if (s.gameMode == GameMode::Survival) {
    ads->ShowRewardVideo(
        [self] {
          if (!self || !self->revivalShown()) return;
          if (AdsManager* a = AdsManager::instance.get()) a->ShowBanner();
          self->popupRevival_->SetActive(false);
          // Stops OnFrame from counting on behind the closed popup.
          self->revivalCounting_ = false;
          // A survival run may go down and be revived again.
          if (self->revivalRoutine_) self->StopRoutine(self->revivalRoutine_);
          self->revivalRoutine_ = 0;
          // Every bar, also an inactive one, restarts at half health; the wave goes on with it.
          for (barre* bar : self->engine().FindObjectsOfType<barre>(true)) bar->RewardDisplay = true;
          // The end panel can already be up when the reward arrives; the run continues, so it has
          // to go.
          if (self->endPanelShown())
            AnimationPopup::Instance()->HidePopup(*self->uiEndGame_, TypePopup::LeftToRightDefault, 0.25f);
          BackkeyManager::Instance()->ChangeCurrentPopup(CurrentPopup::Ingame);
        },
        "ra_revival_survival_mode");
    return;
  }
  // Beyond survival, a revival exists in story mode only; in the other modes the tap does nothing
  // more than click.
  if (s.gameMode != GameMode::Story) return;
  // Read before the video, because the revival reloads the scene and the opponent's bar goes with
  // it. Without a bar the cached value stays as it was.
  if (barre* theirs = round_ ? BarOf(round_->BarreDroite) : nullptr) s.cacheHpEnemyRevival = theirs->Hp;
  ads->ShowRewardVideo(
      [self] {
        if (!self || !self->revivalShown()) return;
        Manager& session = Session();
        // A story revival works by loading the fight anew. What the new scene needs to know is
        // left in the session, which outlives this screen, so it must be set before the load.
        session.isRevivalStoryOnce = true;
        session.isCacheMap = true;
        self->popupRevival_->SetActive(false);
        self->revivalCounting_ = false;
        BackkeyManager::Instance()->ChangeCurrentPopup(CurrentPopup::Ingame);
        self->engine().LoadScene(scenes::kGamePlay);
      },
      "ra_revival_story_mode");
}

void UIGamePlayManager::ButtonNoThank() {
  if (!revivalShown()) return;
  popupRevival_->SetActive(false);
  revivalCounting_ = false;
  // Otherwise the routine could still be waiting when the next offer opens. Clearing the handle is
  // what lets ShowCountDownSurvival start again.
  if (revivalRoutine_) StopRoutine(revivalRoutine_);
  revivalRoutine_ = 0;
  BackkeyManager::Instance()->ChangeCurrentPopup(CurrentPopup::IngameWinLose);
  // A survival run ends here with the camera zoom and, 1.5 seconds later, the result panel. In
  // other modes the refusal counts as a lost round, and the session decides how the match goes on.
  if (Session().gameMode == GameMode::Survival) {
    ProcessCameraEndGame(true);
    eng::Ref<UIGamePlayManager> self = this;
    Invoke(
        [self] {
          if (self) self->ProcessEndGameSurvival();
        },
        1.5f);
    return;
  }
  Session().ActionWhenEndRound(false);
}

void UIGamePlayManager::ProcessEndGameSurvival() {
  ShowEndGameSurvivalMode();
  BackkeyManager::Instance()->ChangeCurrentPopup(CurrentPopup::IngameWinLose);
  Tessera::Constant::LogUIInteraction("game_play", "click", "no_thank_revival_survial");
}

void UIGamePlayManager::ShowEndGameSurvivalMode() {
  // Keeps a second call from paying the survival coins again.
  if (endPanelShown()) return;
  Manager& s = Session();
  // A run has no loser, so its end is passed on as a win, which also counts toward the rating
  // prompt.
  ShowEndPanel(true);
  Find("imgBGWin")->SetActive(true);
  Find("imgBGLose")->SetActive(false);
  Find("imgBoPlayer2")->SetActive(false);
  Find("imgBoEnemy2")->SetActive(false);
  Find("textResult")->GetComponent<eng::Label>()->SetText(ResourceManager::GetString("survival_result"));
  // The fraction is dropped: a factor of 1.5 and a score of 7 give 10.5 and so 10 coins. The
  // button then reads 30, and the video adds 20.
  coinRewardSurvival = static_cast<int>(coinFactorSurvivalWin * static_cast<float>(s.scoreSurvival));
  coinRewardStory = coinRewardSurvival;  // what the double-coins video pays twice more of
  if (Manager::database) {
    Manager::database->Coin(Manager::database->Coin() + coinRewardSurvival);
    s.SaveData();
  }
  Tessera::Constant::LogCoinFlow("end_survival", "in", coinRewardSurvival);
  CallStartEffectCoinDefault(coinRewardSurvival);
  if (textX2CoinInButton_) textX2CoinInButton_->SetText(std::to_string(3 * coinRewardSurvival));
  if (textScore_) textScore_->SetText(std::to_string(s.scoreSurvival));
  eng::Ref<UIGamePlayManager> self = this;
  Invoke(
      [self] {
        if (self) self->ShowButtonReplay();
      },
      kButtonsDelay);
  BackkeyManager::Instance()->ChangeCurrentPopup(CurrentPopup::IngameWinLose);
  Tessera::Constant::LogLevelStatusFinishMode(s.scoreSurvival, false);
}

// Coins ----------------------------------------------------------------------------------------

void UIGamePlayManager::FlyCoins(eng::Vec2 start, bool randomStart) {
  // Without the list or the target no coins fly. The payout is not touched, for the callers have
  // credited it already.
  if (!listEffectCoin_ || !posEndCoin_) return;
  eng::Vec2 target = EffectCoin::CanvasPoint(*posEndCoin_);
  float delay = 0;
  eng::Random& random = engine().random;
  for (eng::GameObject* piece : listEffectCoin_->children()) {
    auto* effect = piece->GetComponent<EffectCoin>();
    if (!effect) continue;
    // A random start scatters the coins over a patch of the canvas; a given start lets them all
    // leave from one point.
    eng::Vec2 from =
        randomStart ? eng::Vec2{static_cast<float>(random.Range(250, 350)), static_cast<float>(random.Range(200, 300))}
                    : start;
    eng::Vec2 mid =
        from + eng::Vec2{random.Range(-kPieceSpread, kPieceSpread), random.Range(-kPieceSpread, kPieceSpread)};
    eng::Ref<EffectCoin> ref = effect;
    // Everything is captured by value, for the coins start after this method has returned. The
    // position is set at the start of the flight, so waiting coins are not moved early.
    Invoke(
        [ref, from, mid, target] {
          if (!ref) return;
          ref->gameObject().transform().SetLocalPosition(from);
          ref->SetUpInGame(mid, target);
        },
        delay);
    // The first coin leaves at once, the second after 0.05 s and the eleventh after 0.5 s. A child
    // without the effect does not use up a turn.
    delay += kPieceInterval;
  }
}

void UIGamePlayManager::CallStartEffectCoinDefault(int point) {
  // Counts up from 0, since this is the first payout of the panel.
  if (coinCounter_) coinCounter_->StartEffect(static_cast<float>(point), 0);
  FlyCoins({}, true);
}

void UIGamePlayManager::CallStartEffectCoin(int point) {
  // The point value is twice the first reward, so these factors give the new total and the sum
  // already on show. For a reward of 200, point is 400 and the counter is given 600 and 200.
  if (coinCounter_) coinCounter_->StartEffect(point * 1.5f, point * 0.5f);
  FlyCoins(posStartEffectCoin_ ? EffectCoin::CanvasPoint(*posStartEffectCoin_) : eng::Vec2{}, false);
}

void UIGamePlayManager::ScaleIconCoin() {
  SoundManager::Instance()->PlaySoundCoin();
  if (!posEndCoin_) return;
  eng::Tweens& t = eng::Tweens::Get();
  // Coins can land 0.05 s apart while one pulse takes 0.1 s. Ending the old pulse first keeps two
  // of them from pulling at the same scale.
  t.Kill(*posEndCoin_);
  // Set to real time, so the pulse does not depend on the game's time scale.
  t.Scale(*posEndCoin_, {1.2f, 1.2f}, 0.05f).SetRealTime().Then(t.Scale(*posEndCoin_, {1, 1}, 0.05f).SetRealTime());
}

// Rating prompt ----------------------------------------------------------------------------------

void UIGamePlayManager::CheckShowRate(bool isWin) {
  if (!Manager::database) return;
  Database& d = *Manager::database;
  // The stored stage runs from 0 to 3 and moves on by one with each prompt, so no prompt comes
  // back. Each of the first three stages has a win counter of its own.
  int stage = eng::KeyValueStore::Main().GetInt("FirstRate", 0);
  int day = eng::KeyValueStore::Main().GetInt("count_login", 0);
  bool fiveStars = eng::KeyValueStore::Main().GetInt("StarRate", 0) == 5;
  // Losses are not counted. The later stages count a win only while count_login is exactly 2 or 3.
  // The counters are part of the database, which the ShowEndGame methods save right after this.
  if (isWin) {
    if (stage == 0)
      ++d.countShowRate;
    else if (stage == 1 && day == 2)
      ++d.countShowRateDay2;
    else if (stage == 2 && day == 3)
      ++d.countShowRateDay3;
  }
  int next = stage;
  // The fourth counted win brings the gift, and the rating prompt follows when that popup closes.
  if (stage == 0 && d.countShowRate == 4) {
    ShowPopupRateGift();
    next = 1;
  } else if (stage == 1 && d.countShowRateDay2 == 2 && !fiveStars) {
    // Here two wins are needed, and a player who has already given five stars is not asked again.
    ShowPopRateUs();
    next = 2;
  } else if (stage == 2 && d.countShowRateDay3 == 1 && !fiveStars) {
    ShowPopRateUs();
    next = 3;
  }
  // The store is written only when a prompt was shown.
  if (next != stage) {
    eng::KeyValueStore::Main().SetInt("FirstRate", next);
    eng::KeyValueStore::Main().Save();
  }
}

void UIGamePlayManager::ShowPopupRateGift() {
  eng::GameObject* content = popRateGift_->FindChild("contentPopRateGift");
  // Picture 14 belongs to weapon number 15, the one that ClosePopupRateGift unlocks; change both
  // together.
  if (auto* icon = Find("Gift Weapon Icon")->GetComponent<eng::UiImage>()) icon->sprite = Session().GetAvatarWeapon(14);
  popRateGift_->SetActive(true);
  if (content) AnimationPopup::Instance()->ShowPopup(*content, TypePopup::Scale);
  BackkeyManager::Instance()->ChangeCurrentPopup(CurrentPopup::IngameRateGift);
}

void UIGamePlayManager::ClosePopupRateGift() {
  // A second tap finds the popup inactive and neither clicks nor opens another rating prompt.
  if (!popRateGift_->activeSelf()) return;
  Click();
  constexpr size_t kGiftWeapon = 14;  // the record of weapon number 15
  // The gift is given on closing. A weapon list too short to hold it is left alone, and the rating
  // prompt still follows.
  if (Manager::database && Manager::database->weapons.size() > kGiftWeapon) {
    Manager::database->weapons[kGiftWeapon].isUnlock = true;
    Session().SaveData();
  }
  popRateGift_->SetActive(false);
  ShowPopRateUs();
}

void UIGamePlayManager::ShowPopRateUs() {
  // ClosePopRate refuses to run while this flag is set, so a new prompt has to clear it.
  closeRate = false;
  popRate_->SetActive(true);
  if (eng::GameObject* content = popRate_->FindChild("contentPopRate"))
    AnimationPopup::Instance()->ShowPopup(*content, TypePopup::Scale);
  // The thank-you page and lit stars may be left from an earlier prompt, so the popup is put back
  // to its first page.
  Find("Rate")->SetActive(true);
  Find("Rate_success")->SetActive(false);
  for (int star = 1; star <= 5; ++star) Find(("Star" + std::to_string(star) + " On").c_str())->SetActive(false);
  BackkeyManager::Instance()->ChangeCurrentPopup(CurrentPopup::IngameRating);
}

void UIGamePlayManager::Rate_Star(int index) {
  if (rateRoutine_) return;  // the thank-you page is coming: a second tap rates nothing more
  eng::KeyValueStore::Main().SetInt("StarRate", index);
  eng::KeyValueStore::Main().Save();
  // Lights the chosen star and those before it: a rating of 3 turns on stars 1 to 3 and turns off
  // 4 and 5.
  for (int star = 1; star <= 5; ++star) Find(("Star" + std::to_string(star) + " On").c_str())->SetActive(star <= index);
  // Five stars alone lead to the store page; fewer are just stored.
  if (index > 4) GameManager::OpenStorePage();
  rateRoutine_ = StartRoutine(RateThanks());
}

eng::Routine UIGamePlayManager::RateThanks() {
  co_await eng::WaitRealSeconds{2};
  Find("Rate")->SetActive(false);
  Find("Rate_success")->SetActive(true);
  co_await eng::WaitRealSeconds{1};
  // Cleared ahead of the closing, so that a later prompt accepts a star again.
  rateRoutine_ = 0;
  // The player may have closed the prompt during these three seconds, and then there is nothing
  // left to close.
  if (!closeRate) ClosePopRate();
}

void UIGamePlayManager::ClosePopRate() {
  // The popup stays active while it shrinks, so the flag is needed to turn away a second tap in
  // that time.
  if (!popRate_->activeSelf() || closeRate) return;
  closeRate = true;
  Click();
  eng::GameObject* content = popRate_->FindChild("contentPopRate");
  if (content) AnimationPopup::Instance()->HidePopup(*content, TypePopup::Scale);
  eng::Ref<eng::GameObject> backdrop = popRate_;
  // The backdrop is held by its own reference and hidden after the content's animation, so that
  // the content is not cut off halfway.
  Invoke(
      [backdrop] {
        if (backdrop) backdrop->SetActive(false);
      },
      0.25f + AnimationPopup::kTimeExtra);
  BackkeyManager::Instance()->ChangeCurrentPopup(CurrentPopup::IngameWinLose);
}

// Free VIP weapon ------------------------------------------------------------------------------

void UIGamePlayManager::CheckShowFreeVipWeapon() {
  Manager& s = Session();
  int shown = eng::KeyValueStore::Main().GetInt("CountShowPopupFreeVipWeapon", 0);
  bool tutorialOver = Manager::database && Manager::database->isFirstTut;
  // Offered before the first round and, with a stored count of 0 or 1, at most twice in all. The
  // count goes up when the offer is shown, whether or not a weapon is taken.
  if (s.curBo == 0 && tutorialOver && shown <= 1 && s.gameMode != GameMode::Survival && !computerOnly_ &&
      offerFreeVipWeapon) {
    // OnFirstFrame reads this to leave out the usual end of the loading animation.
    showFreeVipWeapon = true;
    eng::KeyValueStore::Main().SetInt("CountShowPopupFreeVipWeapon", shown + 1);
    eng::KeyValueStore::Main().Save();
    popupFreeVipWeapon_->SetActive(true);
    AnimationPopup::Instance()->ShowPopup(*contentPopupFreeVipWeapon_, TypePopup::Scale);
    LoadingAnim::Instance()->DisableLoading();
    // The fight waits behind the offer; CloseFreeVipWeapon sets time going again.
    engine().SetTimeScale(0);
    return;  // the weapons are equipped when the offer closes
  }
  // Without an offer the weapons are put on at once. CloseFreeVipWeapon makes the same two calls,
  // so each path equips once.
  weaponChoose::Instance()->CallStart();
  // Announced once the weapons are on, so it names what player 1 holds.
  Tessera::Constant::LogLevelStatusEnterMode();
}

void UIGamePlayManager::SelectVipWeapon(int index) {
  // Answered once: a tap while the offer goes away changes nothing.
  if (!AnimationPopup::Instance()->IsShown(*contentPopupFreeVipWeapon_)) return;
  Manager& s = Session();
  // Stored before the offer is closed, because closing it equips the fighters and has to find the
  // chosen weapon.
  s.isTryWeapon = s.isTryPlayer1 = true;
  s.idTempWeapon = index;
  CloseFreeVipWeapon();
}

void UIGamePlayManager::CloseFreeVipWeapon() {
  // The backdrop stays active until the content has shrunk. Testing the content as well keeps a
  // second tap in that time from equipping and announcing again.
  if (!popupFreeVipWeapon_->activeSelf() || !AnimationPopup::Instance()->IsShown(*contentPopupFreeVipWeapon_)) return;
  weaponChoose::Instance()->CallStart();
  // Announced once the weapons are on, so it names what player 1 holds.
  Tessera::Constant::LogLevelStatusEnterMode();
  engine().SetTimeScale(1);
  Click();
  AnimationPopup::Instance()->HidePopup(*contentPopupFreeVipWeapon_, TypePopup::Scale);
  eng::Ref<eng::GameObject> backdrop = popupFreeVipWeapon_;
  Invoke(
      [backdrop] {
        if (backdrop) backdrop->SetActive(false);
      },
      0.25f + AnimationPopup::kTimeExtra);
}

// Emotions -----------------------------------------------------------------------------------------

void UIGamePlayManager::OpenPopupEmotion(int player) {
  eng::GameObject& popup = *popupEmotion_[player];
  // The button works as a switch: a second tap closes the choices.
  if (popup.activeSelf()) {
    ClosePopupEmotion(player);
    return;
  }
  AnimationPopup::Instance()->ShowPopup(popup, TypePopup::Scale);
}

void UIGamePlayManager::ClosePopupEmotion(int player) {
  AnimationPopup::Instance()->HidePopup(*popupEmotion_[player], TypePopup::Scale);
}

void UIGamePlayManager::ClickEmotion(int player, int index) {
  int count = static_cast<int>(bubbles_[player]->children().size());
  // An index without a bubble falls back to the first one.
  if (index < 0 || index >= count) index = 0;
  eng::Ref<UIGamePlayManager> self = this;
  // Runs after the ad when there is an ads manager, so the bubble's four seconds are not spent
  // behind it.
  auto show = [self, player, index] {
    if (!self) return;
    self->ShowBubble(player, index);
    self->ClosePopupEmotion(player);
  };
  if (AdsManager* ads = AdsManager::instance.get())
    ads->ShowAdUnit(show, "fa_click_emoji");
  else
    show();
}

void UIGamePlayManager::ShowBubble(int player, int index) {
  const auto& list = bubbles_[player]->children();
  // Also covers an empty list, where even index 0 is too large.
  if (index < 0 || index >= static_cast<int>(list.size())) return;
  // A player has one bubble at a time; a new one replaces the old at once and starts its age at 0.
  for (eng::GameObject* b : list) b->SetActive(false);
  eng::GameObject* bubble = list[static_cast<size_t>(index)];
  bubble->SetActive(true);
  bubble->transform().SetLocalScale({0.3f, 0.3f});
  shownBubble_[player] = bubble;
  bubbleAge_[player] = 0;
  // Placed right away, so the bubble does not appear for a frame where the last one was.
  PlaceBubbles();
}

// A bubble grows in over 0.2 s and goes after 4 s. Counted here rather than by a tween and a timer,
// so the computer's taunts allocate nothing in the middle of a fight.
void UIGamePlayManager::AgeBubbles() {
  for (int player = 0; player < 2; ++player) {
    eng::GameObject* bubble = shownBubble_[player].get();
    if (!bubble) continue;
    bubbleAge_[player] += engine().time.deltaTime;
    // Grows from 0.3 to full size, fast at first: at 0.1 s the time is half through, the easing
    // gives 0.75 and the scale is 0.825. From 0.2 s on it stays at 1.
    float grown = 0.3f + 0.7f * eng::Ease(eng::Easing::QuadOut, std::min(bubbleAge_[player] / 0.2f, 1.0f));
    bubble->transform().SetLocalScale({grown, grown});
    if (bubbleAge_[player] >= 4) {
      bubble->SetActive(false);
      // Cleared so that AgeBubbles and PlaceBubbles skip this player until the next bubble.
      shownBubble_[player] = {};
    }
  }
}

eng::Routine UIGamePlayManager::RandomEmotionAI(float time) {
  // Has no end of its own; LeaveForMenu stops it together with the other routines.
  for (;;) {
    // A draw of 12 with a head start of 5 waits 7 seconds; after that the head start is 0 and a 12
    // means 12 seconds.
    float wait = static_cast<float>(engine().random.Range(10, 20)) - time;
    time = 0;
    co_await eng::WaitSeconds{wait};
    // Player index 1 is the computer's side. ShowBubble ignores a number that has no bubble.
    ShowBubble(1, engine().random.Range(0, 4));
  }
}

void UIGamePlayManager::PlaceBubbles() {
  // Only a shown bubble follows its head, and most frames show none.
  if (!shownBubble_[0] && !shownBubble_[1]) return;
  // The camera is looked up once: its search builds a list, and this runs every frame.
  if (!camera_) camera_ = eng::Camera::Main();
  // Without a camera or a canvas the point cannot be converted, so the bubbles stay where they
  // are.
  eng::Camera* camera = camera_.get();
  auto* canvas = gameObject().GetComponent<eng::Canvas>();
  if (!camera || !canvas) return;
  for (int player = 0; player < 2; ++player) {
    if (!heads_[player] || !bubbles_[player] || !shownBubble_[player]) continue;
    // The point 2.2 world units above the head is converted to the canvas, so the bubble follows
    // both the fighter and the camera.
    eng::Vec2 above = heads_[player]->transform().Position() + eng::Vec2{0, 2.2f};
    bubbles_[player]->transform().SetLocalPosition(canvas->WorldToCanvas(*camera, above));
  }
}
