/*
 * Runs the slot machine: a spin is drawn, paid and saved at once in Spin, and the reels then only
 * play out a result already settled. ButtonCoin and ButtonAds lead to Spin, OnFrame drives
 * RunReels, which calls ShowResult when the last reel stops, and ClosePopupReward ends the round
 * with the coin or gem effects. These steps share line1 to line3, nohu and totalReward, with
 * spinning_ holding off a second spin and revealed_ keeping the result from opening twice. The
 * free-spin time, the spin count and the bonus claim are kept in the key-value store.
 */
#include "collection/SlotMachine.h"

#include <cmath>
#include <ctime>
#include <utility>

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "screens/common/AnimationPopup.h"
#include "screens/common/BackkeyManager.h"
#include "screens/common/ResourceManager.h"
#include "screens/common/ScreenBinding.h"
#include "screens/menu/UIMenuManager.h"
#include "services/AdsManager.h"
#include "services/Constant.h"
#include "services/Feature_LEVEL_USER.h"
#include "services/Feature_SLOT_MACHINE.h"
#include "services/Tracker.h"
#include "session/Manager.h"
#include "session/SoundManager.h"

namespace {

constexpr const char* kSlotScreen = "ui/SlotMachine.json";
constexpr const char* kSpinTimeKey = "DateTimeSpin";
constexpr const char* kSpinCountKey = "CountSlotMachine";
constexpr const char* kFirstKey = "FirstSlotMachine";
constexpr const char* kReward30Key = "Reward30SlotMachine";
constexpr const char* kShowRateKey = "ShowRateSlotMachine";
constexpr const char* kBonusCharacter = "char_naruto";
constexpr int kBonusSpins = 30;
constexpr double kReelDelay = 0.25;  // between the reels' starts
constexpr double kReelRun = 5;       // one reel's run
// The third reel stops at 3 * 0.25 + 5 = 5.75 s, so the spin buttons come back a quarter of a
// second after that.
constexpr double kButtonsLocked = 6;
constexpr int kTurns = 12;  // full strip turns before a reel settles

using R = RewardSlotMachine;

// One reel's mapping from its draw: runs of equal symbols in draw order; the last run takes every
// value above it.
struct Run {
  int count;
  R symbol;
};
using ReelMap = std::array<Run, 5>;

// By the first reel's symbol: how reels 2 and 3 read their draws.
constexpr std::array<ReelMap, 5> kReel2{{
    {{{1, R::Weapon}, {1, R::Gem}, {1, R::Character}, {1, R::Wing}, {16, R::Coin}}},
    {{{2, R::Coin}, {2, R::Gem}, {2, R::Character}, {2, R::Wing}, {12, R::Weapon}}},
    {{{4, R::Coin}, {4, R::Weapon}, {2, R::Character}, {2, R::Wing}, {8, R::Gem}}},
    {{{2, R::Coin}, {4, R::Weapon}, {4, R::Gem}, {4, R::Wing}, {6, R::Character}}},
    {{{4, R::Coin}, {4, R::Weapon}, {5, R::Gem}, {5, R::Character}, {2, R::Wing}}},
}};
// Rows are picked by the first reel's value, so they follow the order of RewardSlotMachine. Each
// row's counts add up to 20 and end with the first reel's own symbol: after a coin, draws 0-1 give
// a weapon, 2-3 a gem, 4 a character, 5 a wing and 6-19 a coin, which is 14 in 20.
constexpr std::array<ReelMap, 5> kReel3{{
    {{{2, R::Weapon}, {2, R::Gem}, {1, R::Character}, {1, R::Wing}, {14, R::Coin}}},
    {{{4, R::Coin}, {2, R::Gem}, {2, R::Character}, {2, R::Wing}, {10, R::Weapon}}},
    {{{4, R::Coin}, {4, R::Weapon}, {2, R::Character}, {4, R::Wing}, {6, R::Gem}}},
    {{{4, R::Coin}, {4, R::Weapon}, {4, R::Gem}, {4, R::Wing}, {4, R::Character}}},
    {{{4, R::Coin}, {4, R::Weapon}, {5, R::Gem}, {6, R::Character}, {1, R::Wing}}},
}};

// Walks the runs, taking each count off the draw until it fits. In the gem row of kReel2 a draw of
// 9 becomes 5 after the coins and 1 after the weapons, which is below 2, so it reads as a
// character.
R Read(const ReelMap& map, int draw) {
  for (const Run& run : map) {
    if (draw < run.count) return run.symbol;
    draw -= run.count;
  }
  // Reached by a draw of 20 in the wing row, whose counts cover 0 to 19 only; it reads as a wing.
  return map.back().symbol;
}

// The strip, bottom to top, one symbol every fifth of it.
constexpr std::array<R, 5> kStrip{R::Gem, R::Weapon, R::Coin, R::Wing, R::Character};

std::string SymbolSprite(R symbol) {
  switch (symbol) {
    case R::Coin:
      return "ui/coin";
    case R::Weapon:
      return "weapons/_1";
    case R::Gem:
      return "ui/gem";
    case R::Character:
      return "characters/char_default";
    case R::Wing:
      return "loadout/wing1";
  }
  return "ui/coin";
}

void LogSpin(Feature_SLOT_MACHINE::ACTION_NAME action, Feature_SLOT_MACHINE::TYPE_SPINE type) {
  Feature_SLOT_MACHINE e;
  e.action_name = action;
  e.type_spine = type;
  Tracker::LogEvent(e);
}

// A uniform pick among the entries still locked, or among all of them when none is.
int PickPreferLocked(eng::Random& random, const std::vector<CharacterDB*>& entries) {
  // Null entries never count as locked, yet the fallback below can land on one, so a caller whose
  // list may hold nulls must test the entry. The list must not be empty.
  std::vector<int> locked;
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i] && !entries[i]->isUnlock) locked.push_back(static_cast<int>(i));
  // The result is a position in entries, not in locked.
  if (!locked.empty()) return locked[static_cast<size_t>(random.Range(0, static_cast<int>(locked.size())))];
  return random.Range(0, static_cast<int>(entries.size()));
}

}  // namespace

// Range leaves out its upper bound, so RangeIncl(random, 1, 5) asks for Range(1, 6) and yields 1
// to 5.
int SlotMachine::RangeIncl(eng::Random& random, int min, int max) {
  return random.Range(min, max + 1);
}

// Uses nothing but the generator and the flag, so the odds command can draw exactly as the screen
// does. The first draw picks the table row that the other two are read with.
SlotMachine::Reels SlotMachine::DrawReels(eng::Random& random, bool buttonAds) {
  Reels r{};
  r.rand1 = random.Range(0, 5);
  r.line1 = static_cast<R>(r.rand1);
  r.rand2 = random.Range(0, 20);
  // Only the wing row reads a wider third draw: 19 and above is a wing, one value more for a video.
  r.rand3 = random.Range(0, r.line1 == R::Wing && buttonAds ? 21 : 20);
  r.line2 = Read(kReel2[static_cast<size_t>(r.rand1)], r.rand2);
  r.line3 = Read(kReel3[static_cast<size_t>(r.rand1)], r.rand3);
  return r;
}

// Adds one amount per reel in steps of 10. Two coins and a wing pay from 10 + 10 + 150 = 170 to 50
// + 50 + 250 = 350 coins.
int SlotMachine::DrawPlainPayout(eng::Random& random, const Reels& reels) {
  int total = 0;
  for (R symbol : {reels.line1, reels.line2, reels.line3}) {
    switch (symbol) {
      case R::Coin:
        total += 10 * RangeIncl(random, 1, 5);
        break;
      case R::Weapon:
        total += 10 * RangeIncl(random, 5, 10);
        break;
      case R::Gem:
        total += 10 * RangeIncl(random, 8, 12);
        break;
      case R::Character:
        total += 10 * RangeIncl(random, 10, 15);
        break;
      case R::Wing:
        total += 10 * RangeIncl(random, 15, 25);
        break;
    }
  }
  return total;
}

// Where a symbol sits within one turn, matching kStrip: weapon is at index 1 of 5, hence 0.2. Gem
// is at index 0 but returns 1.0, a full turn more, whose fraction is 0 again.
float SlotMachine::StripPosition(R symbol) {
  switch (symbol) {
    case R::Coin:
      return 0.4f;
    case R::Weapon:
      return 0.2f;
    case R::Gem:
      return 1.0f;
    case R::Character:
      return 0.8f;
    case R::Wing:
      return 0.6f;
  }
  return 0;
}

void SlotMachine::Load(eng::FieldReader& fields) {
  fields.Read("nextTime", nextTime);
  if (nextTime <= 0) fields.Fail("nextTime", "seconds above zero");
}

eng::GameObject* SlotMachine::Find(const char* name) {
  return &screens::Need(gameObject(), name, kSlotScreen);
}

void SlotMachine::OnCreated() {
  popup_ = Find("popupSlotMachine");
  content_ = Find("contentSlotMachine");
  badgeFreeSpin_ = Find("badgeFreeSpin");
  popupReward_ = Find("popupRewardSlot");
  contentReward_ = Find("contentRewardSlot");
  popupReward30_ = Find("popupReward30");
  contentReward30_ = Find("contentReward30");
  // The order must be that of RewardSlotMachine, because ShowResult picks the panel by the
  // symbol's value.
  const char* panels[5] = {"rewardCoin", "rewardWeapon", "rewardGem", "rewardCharacter", "rewardWing"};
  for (size_t i = 0; i < 5; ++i) rewardPanels_[i] = Find(panels[i]);
  imgWeapon_ = Find("imgRewardWeapon")->GetComponent<eng::UiImage>();
  imgCharacter_ = Find("imgRewardCharacter")->GetComponent<eng::UiImage>();
  imgWing_ = Find("imgRewardWing")->GetComponent<eng::UiImage>();
  for (int i = 0; i < 3; ++i)
    lineRunning_[static_cast<size_t>(i)] =
        Find(("lineRunning " + std::to_string(i + 1)).c_str())->GetComponent<eng::UiImage>();
  txtCoin_ = Find("txtRewardCoin")->GetComponent<eng::Label>();
  txtGem_ = Find("txtRewardGem")->GetComponent<eng::Label>();
  txtTime_ = Find("txtTimeSpin")->GetComponent<eng::Label>();
  txtReward30_ = Find("txtReward30")->GetComponent<eng::Label>();
  btnCoin_ = Find("ButtonSpinCoin")->GetComponent<eng::Button>();
  btnAds_ = Find("ButtonSpinAds")->GetComponent<eng::Button>();
  btnReward30_ = Find("ButtonReward30")->GetComponent<eng::Button>();

  eng::Ref<SlotMachine> self = this;
  auto call = [this](void (SlotMachine::*fn)()) { return screens::Call(this, fn); };
  screens::BindButtons(gameObject(), kSlotScreen,
                       {
                           {"ButtonSpinCoin", call(&SlotMachine::ButtonCoin)},
                           {"ButtonSpinAds", call(&SlotMachine::ButtonAds)},
                           {"ButtonClaimSlot", call(&SlotMachine::ClosePopupReward)},
                           {"ButtonReward30", call(&SlotMachine::GetReward30)},
                           {"ButtonCloseReward30", call(&SlotMachine::CloseReward30)},
                           {"ButtonCloseSlotMachine", call(&SlotMachine::CloseSlotMachine)},
                       });
  // The menu's own button opens the machine.
  if (eng::GameObject* open = engine().Find("ButtonSlotMachine"))
    if (auto* b = open->GetComponent<eng::Button>()) b->AddListener(call(&SlotMachine::OpenSlotMachine));
  for (auto* o : {popup_.get(), popupReward_.get(), popupReward30_.get()}) o->SetActive(false);
  // Closes the topmost open layer first: the bonus popup, then the reward, then the machine.
  // During a spin with neither popup open it closes nothing yet still returns true; false is
  // returned only when the machine is gone or hidden.
  BackkeyManager::Instance()->SetCloser(CurrentPopup::MenuSlotMachine, [self] {
    if (!self || !self->popup_->activeSelf()) return false;
    if (self->popupReward30_->activeSelf())
      self->CloseReward30();
    else if (self->popupReward_->activeSelf())
      self->ClosePopupReward();
    else if (!self->spinning_)
      self->CloseSlotMachine();
    return true;
  });
}

void SlotMachine::OpenSlotMachine() {
  if (popup_->activeSelf()) return;
  if (eng::KeyValueStore::Main().GetInt("value_open_slotmachine", 0) == 0) {
    eng::KeyValueStore::Main().SetInt("value_open_slotmachine", 1);
    eng::KeyValueStore::Main().Save();
    Feature_LEVEL_USER e;
    e.value = "value_open_slotmachine";
    Tracker::LogEvent(e);
  }
  screens::Click();
  SoundManager::Instance()->PlaySoundBG(TypeSoundBG::SlotMachine);
  // CloseSlotMachine sets this and doesn't clear it; left set, the machine could not be closed
  // again.
  closing_ = false;
  OpenPopup(popup_.get(), content_.get());
  BackkeyManager::Instance()->ChangeCurrentPopup(CurrentPopup::MenuSlotMachine);
  for (int i = 0; i < 3; ++i) ShowSymbol(i, i == 0 ? line1 : i == 1 ? line2 : line3);
  totalReward = 0;
  isCallEffectCoin = isCallEffectGem = false;
  popupReward_->SetActive(false);
  if (eng::KeyValueStore::Main().GetString(kSpinTimeKey, "0") == "0")
    MakeFreeSpinAvailable();
  else {
    freeSpin = false;
    badgeFreeSpin_->SetActive(false);
    RefreshFreeSpin();
  }
  RefreshReward30();
}

void SlotMachine::OnFrame() {
  if (!popup_ || !popup_->activeSelf()) return;
  if (!freeSpin) RefreshFreeSpin();
  // Two conditions, because the buttons' timer and the reels run separately: whichever ends last,
  // the reels keep being drawn until the result is out.
  if (spinning_ || !revealed_) RunReels();
}

// Turns the stored time of the last free spin into either the offer or a countdown. OnFrame calls
// it each frame while no free spin is on offer and the popup is open.
void SlotMachine::RefreshFreeSpin() {
  std::string stamp = eng::KeyValueStore::Main().GetString(kSpinTimeKey, "0");
  if (stamp == "0") return MakeFreeSpinAvailable();
  std::time_t taken = 0;
  std::time_t now = UIMenuManager::Now();
  if (!UIMenuManager::ParseLocalTime(stamp, taken)) {
    eng::Log::Warn("the time of the last free spin ('{}') is unreadable: the free spin is offered now", stamp);
    return MakeFreeSpinAvailable();
  }
  double elapsed = std::difftime(now, taken);
  if (elapsed < 0) {
    // The clock went back: the wait restarts from now, so it neither pays early nor lasts for ever.
    eng::Log::Info("the clock is earlier than the last free spin: its wait restarts now");
    eng::KeyValueStore::Main().SetString(kSpinTimeKey, UIMenuManager::FormatLocalTime(now));
    eng::KeyValueStore::Main().Save();
    elapsed = 0;
  }
  double remaining = nextTime - elapsed;
  if (remaining <= 0) return MakeFreeSpinAvailable();
  int whole = static_cast<int>(remaining);
  // The label is rewritten only when the whole second changes, not every frame.
  if (whole == shownRemaining_) return;
  shownRemaining_ = whole;
  txtTime_->SetText(UIMenuManager::FormatRemaining(remaining));
}

void SlotMachine::MakeFreeSpinAvailable() {
  freeSpin = true;
  // A countdown never shows -1, so the next one is sure to write its first text.
  shownRemaining_ = -1;
  badgeFreeSpin_->SetActive(true);
  txtTime_->SetText(ResourceManager::GetString("slot_free_spin"));
}

void SlotMachine::RefreshReward30() {
  // The claim is tested first: the spin count keeps growing after it and would otherwise offer the
  // bonus again.
  if (eng::KeyValueStore::Main().GetInt(kReward30Key, 0) == 1) {
    btnReward30_->SetInteractable(false);
    txtReward30_->SetText("CLAIMED");
    return;
  }
  int count = eng::KeyValueStore::Main().GetInt(kSpinCountKey, 0);
  if (count >= kBonusSpins) {
    txtReward30_->SetText("30/30 领取");
    btnReward30_->SetInteractable(true);
  } else {
    txtReward30_->SetText(std::to_string(count) + "/30  ");
    btnReward30_->SetInteractable(false);
  }
}

void SlotMachine::ButtonCoin() {
  if (spinning_ || !Manager::database) return;
  // A waiting free spin goes first, whatever the balance, so this button takes no coins while one
  // is on offer.
  if (freeSpin) {
    screens::Click();
    freeSpin = false;
    badgeFreeSpin_->SetActive(false);
    Spin(false, true);
    LogSpin(Feature_SLOT_MACHINE::ACTION_NAME::NONE, Feature_SLOT_MACHINE::TYPE_SPINE::NONE);
    return;
  }
  // Checked here because Spin takes the price without looking at the balance.
  if (Manager::database->Coin() < kSpinPrice) {
    Manager::Instance()->ShowMessage(ResourceManager::GetString("not_enough_coins"));
    if (UIMenuManager* menu = UIMenuManager::Instance()) menu->OpenPopupFreeCoin();
    return;
  }
  Spin(false, false);
  Manager::Instance()->LogFirebaseEvent("slotmachine_coin");
  Tessera::Constant::LogCoinFlow("open_chest_by_coin", "out", kSpinPrice);
  LogSpin(Feature_SLOT_MACHINE::ACTION_NAME::_spin, Feature_SLOT_MACHINE::TYPE_SPINE::_coin);
}

void SlotMachine::ButtonAds() {
  if (spinning_) return;
  screens::Click();
  AdsManager* ads = AdsManager::instance.get();
  if (!ads) return;
  eng::Ref<SlotMachine> self = this;
  ads->ShowRewardVideo(
      [self] {
        // The video pays once; a spin still running when it does is not doubled.
        if (!self || self->spinning_) return;
        self->CallStart(true);
        LogSpin(Feature_SLOT_MACHINE::ACTION_NAME::_spin, Feature_SLOT_MACHINE::TYPE_SPINE::_ads);
      },
      "ra_open_free_chest");
}

void SlotMachine::CallStart(bool buttonAds) {
  Spin(buttonAds, false);
}

// Settles the whole outcome before a reel moves: draw, reward, price, count and save, then the
// animation. free marks the timed free spin and stamps its time; a video spin costs nothing either
// but leaves that wait alone.
void SlotMachine::Spin(bool buttonAds, bool free) {
  if (spinning_ || !Manager::database) return;
  Database& d = *Manager::database;
  Manager* s = Manager::Instance();
  eng::Random& random = engine().random;
  int price = buttonAds || free ? 0 : kSpinPrice;

  Reels reels = DrawReels(random, buttonAds);
  // Only the lines are replaced; rand1 to rand3 keep what was drawn. nohu is read from the reels
  // afterwards, so it must be set after this.
  if (eng::KeyValueStore::Main().GetInt(kFirstKey, 0) == 0) {
    eng::KeyValueStore::Main().SetInt(kFirstKey, 1);
    reels.line1 = reels.line2 = reels.line3 = R::Coin;  // the first spin ever is a coin jackpot
  }
  line1 = reels.line1;
  line2 = reels.line2;
  line3 = reels.line3;
  rand1 = reels.rand1;
  rand2 = reels.rand2;
  rand3 = reels.rand3;
  nohu = reels.Jackpot();
  totalReward = 0;
  // Stays empty when no item with a picture was won, and ShowResult then sets no sprite.
  rewardSprite_.clear();
  int coins = 0;
  if (nohu) {
    switch (line1) {
      case R::Coin:
        totalReward = DrawJackpotCoins(random);
        coins += totalReward;
        break;
      case R::Gem:
        totalReward = DrawJackpotGems(random);
        d.Gem(d.Gem() + totalReward);
        break;
      case R::Weapon: {
        std::vector<CharacterDB*> all;
        for (auto& w : d.weapons) all.push_back(&w);
        if (all.empty()) break;
        // Once every weapon is owned this picks an owned one, and setting isUnlock again changes
        // nothing.
        int i = PickPreferLocked(random, all);
        all[static_cast<size_t>(i)]->isUnlock = true;
        rewardSprite_ = s->weaponAtlas + "/_" + std::to_string(i + 1);
        break;
      }
      case R::Character: {
        std::vector<CharacterDB*> all;
        // Built in the order of listIdCharacter, so the pick also indexes that list for the
        // picture. A null from Find would keep its place here, which is why the entry is tested
        // before it is unlocked.
        for (const std::string& id : s->setting.listIdCharacter) all.push_back(d.characters.Find(id));
        if (all.empty()) break;
        int i = PickPreferLocked(random, all);
        if (CharacterDB* c = all[static_cast<size_t>(i)]) c->isUnlock = true;
        rewardSprite_ = s->characterAtlas + "/" + s->setting.listIdCharacter[static_cast<size_t>(i)];
        break;
      }
      case R::Wing: {
        if (d.wings.empty()) break;
        // Unlike weapons and characters, wings are picked evenly from all, so an owned wing can
        // come up while others are locked.
        int i = random.Range(0, static_cast<int>(d.wings.size()));
        d.wings[static_cast<size_t>(i)].isUnlock = true;
        rewardSprite_ = s->wingAtlas + "/wing" + std::to_string(i + 1);
        break;
      }
    }
  } else {
    totalReward = DrawPlainPayout(random, reels);
    coins += totalReward;
  }
  // Fee and reward as two changes of the record, so spent and earned totals count each; one save.
  d.Coin(d.Coin() - price);
  d.Coin(d.Coin() + coins);
  // Every kind of spin counts towards the 30-spin bonus, free and video ones too.
  eng::KeyValueStore::Main().SetInt(kSpinCountKey, eng::KeyValueStore::Main().GetInt(kSpinCountKey, 0) + 1);
  if (free) eng::KeyValueStore::Main().SetString(kSpinTimeKey, UIMenuManager::FormatLocalTime(UIMenuManager::Now()));
  s->SaveData();  // price, reward, spin count and free-spin time in one write

  if (price > 0)
    if (UIMenuManager* menu = UIMenuManager::Instance()) menu->RefreshBalances();
  SoundManager::Instance()->PlayRunSlotMachine();
  spinning_ = true;
  revealed_ = false;
  spinStart_ = engine().time.realTime;
  SetSpinButtons(false);
  eng::Ref<SlotMachine> self = this;
  Invoke(
      [self] {
        if (!self) return;
        self->spinning_ = false;
        self->SetSpinButtons(true);
      },
      static_cast<float>(kButtonsLocked));
}

void SlotMachine::SetSpinButtons(bool interactable) {
  btnCoin_->SetInteractable(interactable);
  btnAds_->SetInteractable(interactable);
}

void SlotMachine::ShowSymbol(int reel, R symbol) {
  if (auto& image = lineRunning_[static_cast<size_t>(reel)]) image->SetSprite(SymbolSprite(symbol));
}

void SlotMachine::RunReels() {
  double t = engine().time.realTime - spinStart_;
  R results[3] = {line1, line2, line3};
  for (int i = 0; i < 3; ++i) {
    double start = kReelDelay * (i + 1);
    double p = std::clamp((t - start) / kReelRun, 0.0, 1.0);
    if (p <= 0) continue;
    // Ease out: fast at first, settling on the symbol after twelve turns.
    double eased = 1 - std::pow(1 - p, 3);
    // Halfway, eased is 0.875; for a coin the offset is 0.875 * 12.4 = 10.85, and 0.85 of a turn
    // is slot 4.25, rounded to 4, a character.
    double offset = eased * (kTurns + StripPosition(results[i]));
    // From 0.9 of a turn on, rounding gives 5; the remainder wraps it to slot 0.
    int slot = static_cast<int>(std::lround((offset - std::floor(offset)) * 5)) % 5;
    // A finished reel takes the result itself, so rounding cannot leave a neighbouring symbol.
    ShowSymbol(i, p >= 1 ? results[i] : kStrip[static_cast<size_t>(slot)]);
  }
  if (t >= kReelDelay * 3 + kReelRun && !revealed_) ShowResult();
}

void SlotMachine::ShowResult() {
  revealed_ = true;
  for (auto& panel : rewardPanels_) panel->SetActive(false);
  // A spin without a jackpot uses the coin panel, as its payout is always coins.
  R kind = nohu ? line1 : R::Coin;
  SoundManager* sound = SoundManager::Instance();
  if (nohu)
    sound->PlayRewardSlotMachine();
  else
    sound->PlayRewardFalseSlotMachine();
  rewardPanels_[static_cast<size_t>(kind)]->SetActive(true);
  switch (kind) {
    case R::Coin:
      txtCoin_->SetText(std::to_string(totalReward));
      isCallEffectCoin = true;
      break;
    case R::Gem:
      txtGem_->SetText(std::to_string(totalReward));
      isCallEffectGem = true;
      break;
    case R::Weapon:
      if (!rewardSprite_.empty()) imgWeapon_->SetSprite(rewardSprite_);
      break;
    case R::Character:
      if (!rewardSprite_.empty()) imgCharacter_->SetSprite(rewardSprite_);
      break;
    case R::Wing:
      if (!rewardSprite_.empty()) imgWing_->SetSprite(rewardSprite_);
      break;
  }
  OpenPopup(popupReward_.get(), contentReward_.get());
  RefreshReward30();
}

void SlotMachine::ClosePopupReward() {
  if (!popupReward_->activeSelf() || !AnimationPopup::Instance()->IsShown(*contentReward_)) return;
  screens::Click(true);
  ClosePopup(popupReward_.get(), contentReward_.get());
  UIMenuManager* menu = UIMenuManager::Instance();
  // Each flag is cleared as it is used, so an effect plays once per reward. The sums were already
  // added to the record in Spin.
  if (isCallEffectGem) {
    isCallEffectGem = false;
    menu->CallStartEffectGem(4, totalReward);
  }
  if (isCallEffectCoin) {
    isCallEffectCoin = false;
    menu->CallStartEffectCoin(3, totalReward);
  }
  // After a jackpot the rating popup may follow, at most once per value of count_login and only
  // with StarRate at 4 or less. With count_login at 3 and a stored 2 it shows and stores 3, and
  // the next jackpot at 3 shows nothing.
  if (nohu) {
    nohu = false;
    int login = eng::KeyValueStore::Main().GetInt("count_login", 0);
    if (eng::KeyValueStore::Main().GetInt("StarRate", 0) <= 4 &&
        eng::KeyValueStore::Main().GetInt(kShowRateKey, 0) < login) {
      eng::KeyValueStore::Main().SetInt(kShowRateKey, login);
      eng::KeyValueStore::Main().Save();
      menu->ShowPopRateUs();
    }
  }
}

void SlotMachine::GetReward30() {
  if (!Manager::database || eng::KeyValueStore::Main().GetInt(kReward30Key, 0) == 1 ||
      eng::KeyValueStore::Main().GetInt(kSpinCountKey, 0) < kBonusSpins)
    return;
  screens::Click();
  if (CharacterDB* bonus = Manager::database->characters.Find(kBonusCharacter)) bonus->isUnlock = true;
  // Set before RefreshReward30, which reads it to show the bonus as claimed.
  eng::KeyValueStore::Main().SetInt(kReward30Key, 1);
  Manager::Instance()->SaveData();  // the character and the claimed flag together
  RefreshReward30();
  OpenPopup(popupReward30_.get(), contentReward30_.get());
}

void SlotMachine::CloseReward30() {
  screens::Click(true);
  ClosePopup(popupReward30_.get(), contentReward30_.get());
}

void SlotMachine::CloseSlotMachine() {
  if (closing_ || !popup_->activeSelf()) return;
  // Set before the ad, so a second tap while it runs starts nothing.
  closing_ = true;
  screens::Click(true);
  eng::Ref<SlotMachine> self = this;
  // Handed to the ad unit as its callback, or run straight away when there is no ads service.
  auto close = [self] {
    if (!self) return;
    SoundManager::Instance()->PlaySoundBG(TypeSoundBG::Menu);
    self->ClosePopup(self->popup_.get(), self->content_.get());
    BackkeyManager::Instance()->ChangeCurrentPopup(CurrentPopup::Menu);
    if (UIMenuManager* menu = UIMenuManager::Instance()) menu->RefreshBalances();
  };
  if (AdsManager* ads = AdsManager::instance.get())
    ads->ShowAdUnit(close, "fa_close_slotmachine");
  else
    close();
}

void SlotMachine::OpenPopup(eng::GameObject* backdrop, eng::GameObject* content) {
  AnimationPopup::Instance()->ShowWithBackdrop(backdrop, content);
}

void SlotMachine::ClosePopup(eng::GameObject* backdrop, eng::GameObject* content) {
  AnimationPopup::Instance()->HideWithBackdrop(backdrop, content);
}
