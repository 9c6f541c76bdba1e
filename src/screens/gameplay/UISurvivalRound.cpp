/*
 * Runs the pause between survival waves: it announces a round's start and win, then opens a popup
 * offering either a heal or a choice of free items, and finally starts the next wave. A win shows
 * its notice, then CallAnimShowEndRoundSurvival opens the popup; the buttons lead through
 * CallAnimHideEndRoundSurvival, with an ad on some paths, to HideEndRoundSurvival, which calls
 * NextRound. The free weapon is the exception: it stores the run in the session and reloads the
 * scene. The closing_ flag spans the time from the first closing press to the next opening, so one
 * popup advances the run once. Wave, score and health are read from MapSurvivalManager, while
 * OnFrame keeps the score and enemy texts current.
 */
#include "screens/gameplay/UISurvivalRound.h"

#include <cmath>
#include <vector>

#include "duel/fighter/ReSkinCharacter.h"
#include "duel/fighter/barre.h"
#include "duel/match/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "screens/common/AnimationPopup.h"
#include "screens/common/ResourceManager.h"
#include "screens/common/ScreenBinding.h"
#include "screens/common/ScreenNames.h"
#include "services/AdsManager.h"
#include "services/Feature_CLICK_ITEM_SURVIVAL.h"
#include "services/RemoteConfigControl.h"
#include "services/Tracker.h"
#include "session/GameParameter.h"
#include "session/Manager.h"
#include "session/SoundManager.h"
#include "survival/MapSurvivalManager.h"

namespace {
const std::string kSurvivalScreen = "SurvivalRound";
constexpr float kNoticeSeconds = 2;
constexpr float kHealingEffectSeconds = 1;
constexpr float kPopupDelay = 0.5f;
constexpr float kBonus = 0.25f;
// Indexed by FreeItem, like itemChoseFreeSurvival_, so the order here must match that enum. Each
// name serves both to find the object and to bind its button.
constexpr const char* kChoices[5] = {"itemChoseFreeSurvival0", "itemChoseFreeSurvival1", "itemChoseFreeSurvival2",
                                     "itemChoseFreeSurvival3", "itemChoseFreeSurvival4"};
}  // namespace

eng::GameObject* UISurvivalRound::Find(const char* name) {
  return &screens::Need(gameObject(), name, kSurvivalScreen);
}

// Fetched anew on each use and possibly null, so callers test the result before touching the run.
MapSurvivalManager* UISurvivalRound::Survival() const {
  return MapSurvivalManager::Instance();
}

// Looks up every object and component once and keeps them, since OnFrame and the popup methods use
// them without further tests. The popup, both notices and the healing effect start hidden.
void UISurvivalRound::OnCreated() {
  popupEndRoundSurvival_ = Find("popupEndRoundSurvival");
  contentPopupEndRoundSurvival_ = Find("contentPopupEndRoundSurvival");
  contentPopupFreeItemSurvival_ = Find("contentPopupFreeItemSurvival");
  noticeStartRound_ = Find("noticeStartRound");
  noticeWinRound_ = Find("noticeWinRound");
  effectHealing_ = Find("effectHealing");
  for (size_t i = 0; i < 5; ++i) itemChoseFreeSurvival_[i] = Find(kChoices[i]);
  imagefillHeald_ = Find("imagefillHeald")->GetComponent<eng::UiImage>();
  itemCharacterSurvival_ = Find("itemCharacterSurvival")->GetComponent<eng::UiImage>();
  itemWeaponSurvival_ = Find("itemWeaponSurvival")->GetComponent<eng::UiImage>();
  textScore_ = Find("textScoreSurvival")->GetComponent<eng::Label>();
  textEnemies_ = Find("textEnemiesSurvival")->GetComponent<eng::Label>();

  eng::Ref<UISurvivalRound> self = this;
  auto call = [this](void (UISurvivalRound::*fn)()) { return screens::Call(this, fn); };
  screens::BindButtons(gameObject(), kSurvivalScreen,
                       {
                           {"ButtonHealingSurvival", call(&UISurvivalRound::ButtonHealingSurvival)},
                           {"ButtonNextRoundSurvival",
                            [self] {
                              if (self) self->CallAnimHideEndRoundSurvival(true);
                            }},
                           {kChoices[Character], call(&UISurvivalRound::ButtonCharacterFreeSurvival)},
                           {kChoices[Weapon], call(&UISurvivalRound::ButtonWeaponFreeSurvival)},
                           {kChoices[Heal], call(&UISurvivalRound::ButtonHealingFreeSurvival)},
                           {kChoices[Damage], call(&UISurvivalRound::ButtonAddDameFreeSurvival)},
                           {kChoices[Armor], call(&UISurvivalRound::ButtonAddArmorFreeSurvival)},
                       });
  for (auto* o : {popupEndRoundSurvival_.get(), noticeStartRound_.get(), noticeWinRound_.get(), effectHealing_.get()})
    o->SetActive(false);
}

void UISurvivalRound::OnFrame() {
  if (effectHealing_->activeSelf() && engine().time.time >= healingShownUntil_) effectHealing_->SetActive(false);
  MapSurvivalManager* survival = Survival();
  if (!survival) return;
  // Texts only on a change.
  if (barre* hp = survival->hpPlayer.get()) {
    // TimeRecord is fractional and the label shows it rounded, so the comparison is made on the
    // rounded value: moving from 12.6 to 13.4 leaves 13 on screen and builds no string.
    long score = std::lround(hp->TimeRecord);
    if (score != shownScore_) {
      shownScore_ = score;
      textScore_->SetText(ResourceManager::GetString("survival_score") + " " + std::to_string(score));
    }
  }
  // Enemies still in the list over the wave's total, such as 3/8. Either number changing redraws
  // the text, because a new wave may alter the total while the count stays the same.
  int left = static_cast<int>(survival->listAiCurrentRound.size());
  if (left != shownLeft_ || survival->sumEnemy != shownSum_) {
    shownLeft_ = left;
    shownSum_ = survival->sumEnemy;
    textEnemies_->SetText(ResourceManager::GetString("survival_enemies") + " " + std::to_string(left) + "/" +
                          std::to_string(shownSum_));
  }
}

void UISurvivalRound::Click() const {
  SoundManager::Instance()->PlaySoundClickButton(TypeSoundClick::Button);
}

// Puts the round number straight after the text for the key, with no space added between them. The
// hide is deferred and holds a Ref, so a notice destroyed before the two seconds are up is
// skipped.
void UISurvivalRound::Notice(eng::GameObject& notice, const std::string& key) {
  MapSurvivalManager* survival = Survival();
  int round = survival ? survival->currentRound : 0;
  if (auto* label = notice.GetComponent<eng::Label>())
    label->SetText(ResourceManager::GetString(key) + std::to_string(round));
  AnimationPopup::Instance()->ShowPopup(notice, TypePopup::Scale, 0.25f);
  eng::Ref<eng::GameObject> ref = &notice;
  Invoke(
      [ref] {
        if (ref) AnimationPopup::Instance()->HidePopup(*ref, TypePopup::Scale, 0.25f);
      },
      kNoticeSeconds);
}

void UISurvivalRound::StartRoundSurvival() {
  Notice(*noticeStartRound_, "survival_round_start");
}

// The popup waits 2.25 s: 2 s until the notice begins to hide plus the 0.25 s of its hiding
// animation. Changing either time in Notice means changing this sum too.
void UISurvivalRound::WinRoundSurvival() {
  Notice(*noticeWinRound_, "survival_round_won");
  eng::Ref<UISurvivalRound> self = this;
  Invoke(
      [self] {
        if (self) self->CallAnimShowEndRoundSurvival();
      },
      kNoticeSeconds + 0.25f);
}

void UISurvivalRound::ItemHealing() {
  SoundManager::Instance()->PlaySoundClickButton(TypeSoundClick::ButtonWeapon);
  effectHealing_->SetActive(true);
  // Timed here, not by a deferred call: a pickup in the middle of a wave allocates nothing.
  healingShownUntil_ = engine().time.time + kHealingEffectSeconds;
}

void UISurvivalRound::ItemShield() {
  // The glow itself follows the fighter in the arena for the shield's 10 s.
  SoundManager::Instance()->PlaySoundClickButton(TypeSoundClick::ButtonCharacter);
}

bool UISurvivalRound::popupShown() const {
  return popupEndRoundSurvival_ && popupEndRoundSurvival_->activeSelf();
}

// Gate for the free item buttons: a press counts only while the popup, the free panel and that
// very item are active. Presses during the delay before the panel appears are therefore ignored.
bool UISurvivalRound::ChoiceShown(FreeItem item) const {
  return popupShown() && contentPopupFreeItemSurvival_->activeSelf() && itemChoseFreeSurvival_[item]->activeSelf();
}

void UISurvivalRound::CallAnimShowEndRoundSurvival() {
  MapSurvivalManager* survival = Survival();
  if (!survival || popupShown()) return;
  // Cleared on each opening; left set from the last popup, it would make
  // CallAnimHideEndRoundSurvival refuse to close this one.
  closing_ = false;
  float hp = survival->hpPlayer ? survival->hpPlayer->Hp : 0;
  imagefillHeald_->SetFillAmount(hp);
  popupEndRoundSurvival_->SetActive(true);
  // Both panels go off first, so that only the chosen one becomes active and HideEndRoundSurvival
  // can tell which is open.
  contentPopupEndRoundSurvival_->SetActive(false);
  contentPopupFreeItemSurvival_->SetActive(false);
  // Rounds 3, 6, 9 and so on give the free choice. Round 0 needs its own test because 0 % 3 is
  // also 0.
  bool free = survival->currentRound > 0 && survival->currentRound % 3 == 0;
  if (free) PrepareFreeItems();
  eng::Ref<eng::GameObject> content = free ? contentPopupFreeItemSurvival_ : contentPopupEndRoundSurvival_;
  Invoke(
      [content] {
        if (content) AnimationPopup::Instance()->ShowPopup(*content, TypePopup::Scale, 0.25f);
      },
      kPopupDelay);
}

void UISurvivalRound::PrepareFreeItems() {
  Manager* session = Manager::Instance();
  eng::Random& random = engine().random;
  indexNewWeapon = -1;
  indexNewCharacter.clear();
  if (Manager::database) {
    const Database& d = *Manager::database;
    // weaponB counts from one while the weapon list counts from zero, hence the + 1 in the
    // comparison: with weaponB at 5, index 4 is left out as already in hand.
    int weaponB = GameManager::instance ? GameManager::instance->weaponB : 0;
    std::vector<int> weapons;
    for (size_t i = 0; i < d.weapons.size(); ++i)
      if (d.weapons[i].isUnlock && static_cast<int>(i) + 1 != weaponB) weapons.push_back(static_cast<int>(i));
    if (!weapons.empty()) indexNewWeapon = weapons[random.Range(0, static_cast<int>(weapons.size()))];
    std::vector<std::string> characters;
    for (const std::string& id : session->setting.listIdCharacter) {
      const CharacterDB* c = d.characters.Find(id);
      if (c && c->isUnlock && id != d.idCharacter) characters.push_back(id);
    }
    if (!characters.empty()) indexNewCharacter = characters[random.Range(0, static_cast<int>(characters.size()))];
  }
  if (indexNewWeapon >= 0) itemWeaponSurvival_->sprite = session->GetAvatarWeapon(indexNewWeapon);
  if (!indexNewCharacter.empty()) itemCharacterSurvival_->sprite = session->GetAvatarSprite(indexNewCharacter);
  // Two of the five are hidden at random; an offer with nothing to give is hidden first.
  std::vector<int> hidden;
  if (indexNewCharacter.empty()) hidden.push_back(Character);
  if (indexNewWeapon < 0) hidden.push_back(Weapon);
  // Draws until two different items are hidden, repeating on a duplicate. If neither a character
  // nor a weapon can be offered, both places are already taken, the loop does not run, and Heal,
  // Damage and Armor remain.
  while (hidden.size() < 2) {
    int a = random.Range(0, 5);
    if (std::find(hidden.begin(), hidden.end(), a) == hidden.end()) hidden.push_back(a);
  }
  for (int i = 0; i < 5; ++i)
    itemChoseFreeSurvival_[i]->SetActive(std::find(hidden.begin(), hidden.end(), i) == hidden.end());
  // The three shown sit side by side.
  int slot = 0;
  // Only shown items use up a slot, giving x positions of -340, 0 and 340. With items 1 and 3
  // hidden, items 0, 2 and 4 take them in that order.
  for (int i = 0; i < 5; ++i)
    if (itemChoseFreeSurvival_[i]->activeSelf())
      itemChoseFreeSurvival_[i]->transform().SetLocalPosition({-340.0f + 340.0f * static_cast<float>(slot++), -20});
}

void UISurvivalRound::ButtonHealingSurvival() {
  Click();
  AdsManager* ads = AdsManager::instance.get();
  if (!ads || !popupShown()) return;
  eng::Ref<UISurvivalRound> self = this;
  ads->ShowRewardVideo(
      [self] {
        // The video takes time, so both the screen and its popup are checked again before the
        // reward is given.
        if (!self || !self->popupShown()) return;
        self->imagefillHeald_->SetFillAmount(1);
        if (MapSurvivalManager* survival = self->Survival())
          if (survival->hpPlayer) survival->hpPlayer->Hp = 1;
        // Passing false closes without a second ad, as the player has just watched one.
        self->CallAnimHideEndRoundSurvival(false);
      },
      "ra_headling_survival");
}

void UISurvivalRound::CallAnimHideEndRoundSurvival(bool showads) {
  if (!popupShown() || closing_) return;
  // Set before the ad starts, because the popup stays active until the ad's callback and a further
  // press would otherwise ask for another ad and another round.
  closing_ = true;
  Click();
  MapSurvivalManager* survival = Survival();
  AdsManager* ads = AdsManager::instance.get();
  // The closing ad needs the caller's consent, round 2 or later, and a remote setting above zero.
  // Otherwise the popup closes at once.
  bool ad = showads && ads && survival && survival->currentRound >= 2 &&
            RemoteConfigControl::Current(&RemoteConfigControl::forceads_endroud_survival) > 0;
  if (!ad) {
    HideEndRoundSurvival();
    return;
  }
  eng::Ref<UISurvivalRound> self = this;
  ads->ShowAdUnit(
      [self] {
        if (self) self->HideEndRoundSurvival();
      },
      "fa_endround_survival", true);
}

void UISurvivalRound::HideEndRoundSurvival() {
  eng::GameObject& content =
      contentPopupEndRoundSurvival_->activeSelf() ? *contentPopupEndRoundSurvival_ : *contentPopupFreeItemSurvival_;
  AnimationPopup::Instance()->HidePopup(content, TypePopup::Scale, 0.25f);
  popupEndRoundSurvival_->SetActive(false);
  // The next wave starts only here, after the popup is off, whichever button closed it.
  if (MapSurvivalManager* survival = Survival()) survival->NextRound();
}

void UISurvivalRound::LogItem(const char* name) const {
  Feature_CLICK_ITEM_SURVIVAL e;
  MapSurvivalManager* survival = Survival();
  e.level_click = std::to_string(survival ? survival->currentRound : 0);
  e.name_item = name;
  Tracker::LogEvent(e);
}

void UISurvivalRound::ButtonCharacterFreeSurvival() {
  if (!ChoiceShown(Character) || indexNewCharacter.empty() || !Manager::database) return;
  LogItem("ChangeCharacter");
  Manager::database->idCharacter = indexNewCharacter;
  // The new character is written to the database first, then Start is run again on the isB skins,
  // so this choice needs no scene reload.
  for (ReSkinCharacter* skin : engine().FindObjectsOfType<ReSkinCharacter>())
    if (skin->isB) skin->Start();
  CallAnimHideEndRoundSurvival(false);
}

void UISurvivalRound::ButtonWeaponFreeSurvival() {
  MapSurvivalManager* survival = Survival();
  if (!ChoiceShown(Weapon) || indexNewWeapon < 0 || !Manager::database || !survival) return;
  LogItem("ChangeWeapon");
  Manager* session = Manager::Instance();
  // The run resumes after the reload at the next round, with this score and health.
  session->currentRound = survival->currentRound + 1;
  session->currentKill = survival->hpPlayer ? static_cast<int>(survival->hpPlayer->TimeRecord) : 0;
  session->currentHeal = survival->hpPlayer ? survival->hpPlayer->Hp : 1;
  // idWeapon keeps the zero-based index, while idWeaponGameplay and weaponB hold it plus one:
  // index 7 is stored as 7, 8 and 8.
  Manager::database->idWeapon = indexNewWeapon;
  Manager::database->idWeaponGameplay = indexNewWeapon + 1;
  if (GameManager::instance) GameManager::instance->weaponB = indexNewWeapon + 1;
  session->SaveData();
  // Stops the closing path from calling NextRound on the old scene while the reload is under way.
  closing_ = true;
  engine().LoadScene(scenes::kGamePlay);
}

void UISurvivalRound::ButtonHealingFreeSurvival() {
  MapSurvivalManager* survival = Survival();
  if (!ChoiceShown(Heal) || !survival) return;
  LogItem("FullHeal");
  if (survival->hpPlayer) survival->hpPlayer->Hp = 1;
  CallAnimHideEndRoundSurvival(false);
}

void UISurvivalRound::ButtonAddDameFreeSurvival() {
  if (!ChoiceShown(Damage)) return;
  LogItem("AddDame");
  // Bonuses add up rather than multiply: choosing damage twice raises the coefficient by 0.5.
  // Armor works the same way on its own coefficient.
  GameParameter::coefficientDamePlayerSurvival += kBonus;
  CallAnimHideEndRoundSurvival(false);
}

void UISurvivalRound::ButtonAddArmorFreeSurvival() {
  if (!ChoiceShown(Armor)) return;
  LogItem("AddArmor");
  GameParameter::coefficientArmorPlayerSurvival += kBonus;
  CallAnimHideEndRoundSurvival(false);
}
