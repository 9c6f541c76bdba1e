#pragma once
#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class Button;
class GameObject;
class Label;
class UiRect;
}  // namespace eng
class MapIndex;
class PlayerMenu;
class UIWeapon;

// The in-scene selection screen: a mode view (one or two players), the main view where both sides
// pick weapon, colour, accessory and preview skin and the match options are set (map, computer level,
// health bars, hand, same random weapon, sound, outlines), and the weapon list of one side. Every
// choice is a field of the duel controller; "Go" hands over to its switch to the match.
class MenuClick : public eng::Component {
 public:
  static inline eng::Ref<MenuClick> instance;
  static constexpr const char* kFile = "ui/Selection.json";  // the screen's template, named in errors
  static constexpr float kMapScrollSpeed = 300;              // canvas units per second while an arrow is held

  // Mode view.
  void OnOnePlayerClick();
  void OnTwoPlayersClick();
  // Main view.
  void OnBack();
  void OnSelectWeaponClick(bool isB);
  void OnCloseWeapons();
  void OnChangeDifficulty();
  void OnSelectMapClick(int index);
  void OnMapLeftDown() { mapScroll_ = kMapScrollSpeed; }
  void OnMapRightDown() { mapScroll_ = -kMapScrollSpeed; }
  void OnMapUp() { mapScroll_ = 0; }
  // The rewarded video for the accessory being shown on a side has paid: it opens for good.
  void FinishUnlockSkin(bool isB);
  // Redraws every label, toggle and highlight from the duel controller.
  void Refresh();

  bool weaponViewShown() const;

  void OnCreated() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;
  void OnFrame() override;

 private:
  eng::GameObject* Need(const char* name);
  void Bind(const char* name, void (MenuClick::*fn)());
  void BindGm(const char* name, void (*fn)());
  void ScrollMaps(float dt);
  void ShowMapSelected();
  void HoldArrow(eng::Button* arrow, bool left, float dt, float& held, bool& scrolled);

  eng::Ref<eng::GameObject> menuView_, mainView_, weaponView_;
  eng::Ref<eng::Label> weaponTitle_;
  std::array<eng::Ref<PlayerMenu>, 2> players_;
  std::vector<eng::Ref<UIWeapon>> weapons_;
  std::vector<eng::Ref<MapIndex>> maps_;
  eng::Ref<eng::UiRect> mapContent_;
  float mapStripHalf_ = 0;
  eng::Ref<eng::Button> mapLeft_, mapRight_;
  float leftHeld_ = -1, rightHeld_ = -1;  // seconds an arrow has been held; -1 when up
  bool leftScrolled_ = false, rightScrolled_ = false;
  float mapScroll_ = 0;
  // Toggle marks and captions that follow the duel controller.
  eng::Ref<eng::GameObject> healthOn_, healthOff_, soundOn_, soundOff_, randomOn_, outlineB_, outlineR_;
  eng::Ref<eng::Label> handLabel_, mapLabel_, difficultyLabel_;
};
