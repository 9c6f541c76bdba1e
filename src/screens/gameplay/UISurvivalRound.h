#pragma once
#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "survival/ISurvivalScreen.h"

namespace eng {
class FieldReader;
class GameObject;
class Label;
class UiImage;
}  // namespace eng
class MapSurvivalManager;

// The survival layer of the match screen: score and enemies left, the round notices, the
// end-of-round popup (a full heal for a video, or every third round one of three free items) and
// the pickups' effects.
class UISurvivalRound : public eng::Component, public ISurvivalScreen {
 public:
  // The five free items, in the order of `itemChoseFreeSurvival`.
  enum FreeItem { Character, Weapon, Heal, Damage, Armor };

  // State.
  int indexNewWeapon = -1;        // 0-based record index of the offered weapon, -1 none
  std::string indexNewCharacter;  // id of the offered character, empty none

  void StartRoundSurvival() override;
  void WinRoundSurvival() override;
  void ItemHealing() override;
  void ItemShield() override;

  void CallAnimShowEndRoundSurvival();
  void CallAnimHideEndRoundSurvival(bool showads);
  void ButtonHealingSurvival();
  void ButtonCharacterFreeSurvival();
  void ButtonWeaponFreeSurvival();
  void ButtonHealingFreeSurvival();
  void ButtonAddDameFreeSurvival();
  void ButtonAddArmorFreeSurvival();
  bool popupShown() const;
  // Which of the five choices the current popup shows.
  bool ChoiceShown(FreeItem item) const;

  void OnCreated() override;
  void OnFrame() override;

 private:
  void Notice(eng::GameObject& notice, const std::string& key);
  void PrepareFreeItems();
  void HideEndRoundSurvival();
  void LogItem(const char* name) const;
  void Click() const;
  eng::GameObject* Find(const char* name);
  MapSurvivalManager* Survival() const;

  eng::Ref<eng::GameObject> popupEndRoundSurvival_, contentPopupEndRoundSurvival_, contentPopupFreeItemSurvival_;
  eng::Ref<eng::GameObject> noticeStartRound_, noticeWinRound_, effectHealing_;
  std::array<eng::Ref<eng::GameObject>, 5> itemChoseFreeSurvival_;
  eng::Ref<eng::UiImage> imagefillHeald_, itemCharacterSurvival_, itemWeaponSurvival_;
  eng::Ref<eng::Label> textScore_, textEnemies_;
  long shownScore_ = -1;
  int shownLeft_ = -1, shownSum_ = -1;
  double healingShownUntil_ = 0;
  bool closing_ = false;
};
