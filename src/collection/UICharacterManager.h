#pragma once
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"
#include "platform/core/Vec2.h"

namespace eng {
class Figure;
class GameObject;
class Label;
class UiImage;
}  // namespace eng
class CollectionElement;
class CreateProfile;
class UICharacterElement;
class UIPetElement;
class UIWeaponElement;
class UIWingElement;
struct CharacterDB;

// The menu's collection screen: the fighter previews beside the menu, and the popup with four
// lists (fighters, weapons, wings, pets). A tap previews an entry for the edited player (player 1,
// or either player in the two-player set-up); an owned entry is chosen at once, a locked one offers
// its coin, gem, video and try buttons and is never saved. Each unlock takes the price and gives
// the entry in one save.
class UICharacterManager : public eng::Singleton<UICharacterManager> {
 public:
  enum class List { Character, Weapon, Wing, Pet };

  // The menu's screen while one lives; never creates one.
  static UICharacterManager* Find();

  std::vector<eng::Ref<UICharacterElement>> charactersData;
  std::vector<eng::Ref<UIWeaponElement>> weaponsData;
  std::vector<eng::Ref<UIWingElement>> wingData;  // position 0: no wing
  std::vector<eng::Ref<UIPetElement>> petData;    // position 0: no pet
  std::vector<std::string> characterName;

  bool selectedPlayer2 = false;
  int indexCharacter = 0, indexCharacter2 = 0, indexWeapon = 0, indexWeapon2 = 0, indexWing = 0, indexWing2 = 0,
      indexPet = 0, indexPet2 = 0;
  int cacheIndexLastSelectCharacter = 0, cacheIndexLastSelectCharacter2 = 0, cacheIndexLastSelectWeapon = 0,
      cacheIndexLastSelectWeapon2 = 0, cacheIndexLastSelectWing = 0, cacheIndexLastSelectWing2 = 0,
      cacheIndexLastSelectPet = 0, cacheIndexLastSelectPet2 = 0;
  CharacterDB* curInforSelected = nullptr;  // the record the unlock buttons act on

  // Canvas placements of the previews: player 1 alone, both in the two-player set-up, beside the
  // survival panel; the edited fighter is drawn larger than the other.
  float scaleParentCharacterDefault = 1;
  float scaleParentCharacter = 0.8f;
  float scaleParentCharacterSelected = 0.9f;
  eng::Vec2 positionDefault{-770, 10}, position2Player{-920, 10}, position2Player2{-620, 10},
      positionSurvival{-560, 10};
  float hiddenY2 = -700;
  eng::Color colorPet0{1, 1, 1, 0.8f};
  eng::Color colorPet1{1, 1, 1, 1};

  void Init();

  void ButtonSelectCharacter(int index);
  void ButtonSelectWeapon(int index);
  void ButtonSelectRandomWeapon();
  void ButtonSelectWing(int index);
  void ButtonSelectWingDefault();
  void ButtonSelectPet(int index);
  void ButtonSelectPetDefault();

  void ButtonUnlockCharacterByCoin();
  void ButtonUnlockCharacterByGem();
  void ButtonUnlockCharacterByVideo();
  void ButtonUnlockWeaponByCoin();
  void ButtonUnlockWeaponByGem();
  void ButtonUnlockWeaponByVideo();
  void ButtonUnlockWingByGem();
  void ButtonUnlockWingByVideo();
  void ButtonUnlockPetByGem();
  void ButtonUnlockPetByVideo();
  void ButtonTryCharacter();
  void ButtonTryWeapon();

  void ButtonOpenCharacter();
  void ButtonOpenWeapon();
  void ButtonOpenWing();
  void ButtonOpenPet();
  void OpenPopupInfo();
  void ClosePopupInfo();
  void OpenWingFromMenu();
  void OpenPetFromMenu();

  void ButtonOpen2Player();
  void ButtonClose2Player();
  void ButtonFight2Player();
  // true: edit player 2; false: player 1.
  void SelectPlayer(bool player2);
  void ButtonOpenSurvivalMode();
  void ButtonCloseSurvivalMode();

  // The list position of a fighter entry; -1 when it is not one of this screen's.
  int PositionOf(const UICharacterElement* element) const;
  bool popupShown() const;
  bool twoPlayerOpen() const { return twoPlayer_; }
  List openList() const { return list_; }

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnFirstFrame() override;

 private:
  struct Preview {
    eng::Ref<eng::GameObject> root, hair, weaponObject, petObject;
    eng::Ref<eng::Figure> figure;
    eng::Ref<eng::UiImage> weapon, pet;
    std::vector<eng::Ref<eng::GameObject>> wings;  // wing k at k - 1
    std::vector<eng::Ref<eng::GameObject>> fxGoku, fxLuffy, fxNaruto;
  };
  struct Buttons {
    eng::Ref<eng::GameObject> coin, gem, video, tryVideo;
    eng::Ref<eng::Label> coinLabel, gemLabel, videoLabel;
  };

  int Edited() const { return selectedPlayer2 ? 1 : 0; }
  int& IndexOf(List list, int player);
  int& CacheOf(List list, int player);
  CollectionElement* Element(List list, int position) const;
  int Count(List list) const;

  void SelectCharacter(int index, bool quiet);
  void SelectWeapon(int index, bool quiet);
  void SelectRandomWeapon(bool quiet);
  void SelectWing(int index, bool quiet);
  void SelectWingDefault(bool quiet);
  void SelectPet(int index, bool quiet);
  void SelectPetDefault(bool quiet);
  // Writes an owned entry into the edited player's loadout.
  void Confirm(List list, int player, int position);
  void ShowButtons(List list, const CollectionElement& e, const CharacterDB& record);
  void HideUnlockButtons();
  void UnlockByCurrency(List list, bool coins);
  void UnlockByVideo(List list);
  void VideoWatched(List list);
  void StartTrialMatch();
  void Restore(List list);
  void OpenList(List list, bool animate);
  void ClearHighlights(List list);
  void PreviewWeapon(int player, int index);
  void PreviewRandomWeapon(int player);
  void ShowWing(int player, int k);
  void ShowPet(int player, int k);
  void HotEffects(int player, int index);
  void RefreshMenuIcons();
  void RefreshLocks();
  void SetName(const std::string& name);
  void ScalePreview(int player, float scale, float seconds);
  void Click(List list) const;

  eng::GameObject* Need(const char* name);
  Preview previews_[2];
  Buttons buttons_[4];
  eng::Ref<eng::GameObject> popup_, content_, lists_[4], tabsOn_[4], randomSelected_, buttonOpen2Player_,
      buttonFight2Player_, buttonPlayer1_, buttonPlayer2_, dotWing_, dotPet_;
  eng::Ref<eng::UiImage> iconWing_, iconPet_, imagePlayer1_, imagePlayer2_;
  eng::Ref<eng::Label> nameLabel_;
  eng::Ref<CreateProfile> profile_;
  List list_ = List::Character;
  bool twoPlayer_ = false;
  bool survival_ = false;
  bool initialised_ = false;
  bool quiet_ = false;  // restoring, not the player's tap: no sound, no logs
};
