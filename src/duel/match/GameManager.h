#pragma once
#include <array>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "session/IDuelController.h"

namespace eng {
class FieldReader;
class GameObject;
}  // namespace eng

inline constexpr const char* kMenuScene = "Menu1";

// The duel controller: carries the match options from the menu into every round of "GamePlay" and
// performs the delayed scene switches. One for the whole app: the first instance keeps itself as
// `instance` and survives scene loads; any later one destroys itself at creation.
class GameManager : public eng::Component, public IDuelController {
 public:
  static inline eng::Ref<GameManager> instance;
  // The one duel controller, made on an object of its own when none exists yet.
  static GameManager* Ensure();

  bool OnePlayer = true;
  bool Survival = false;
  bool HealthBar = true;  // the selection screen's default: rounds end by health as well as by falls
  bool TwoPlayerSurvival = false;
  bool LeftUser = false;
  bool RandomSameWeapon = false;  // a random player 2 takes player 1's random weapon
  bool Outline1 = true;           // the fighters wear their side's outline
  bool Outline2 = true;
  eng::Color skinColor{1, 1, 1, 1};  // the fighters' colours from the selection screen's table
  eng::Color skinColor2{1, 1, 1, 1};
  int map = 21;  // 21 = a random map each round
  int AiLevel = 5;
  int weaponB = 0;  // weapon numbers: catalogue index + 1, 0 = random
  int weaponR = 0;
  int nombreParty = 0;  // rounds ended by a fall-out zone since the match start
  int GaucheVictory = 0;
  int DroiteVictory = 0;
  int TransitionTimerHome = 0;   // physics steps until a pending switch to "Menu1"
  int TransitionTimerFight = 0;  // physics steps until a pending switch to "GamePlay"
  bool CharCustomize = false;
  float Volume = 1;
  float VolumeMax = 1;
  // The in-scene selection screen's picks.
  int player1Skin = 0;  // colour index 0 to 14 into kColours
  int player2Skin = 0;
  int AccesorieB = 0;  // accessory index 0 to 29
  int AccesorieR = 0;
  bool ResetMenuScreen = false;  // a selection changed: the panel redraws from these fields
  bool Changeweapon = false;
  static constexpr int kWeaponCount = 31;  // weapon numbers 0 (random) to 30 on the selection screen
  static constexpr int kColourCount = 15;
  static constexpr int kAccessoryCount = 30;
  static constexpr int kMapCount = 32;
  static const std::array<eng::Color, kColourCount> kColours;
  // The label over player 2 on the selection screen ("Enemy" or "Player 2").
  std::string player2Label = "Enemy";

  // Mode switches; each then starts the switch to "GamePlay".
  void OnSinglePlayClick();
  void OnMultiplayClick();
  void OnSurvivalClick();
  // Starts the switch to "GamePlay" 38 steps from now, unless one is pending.
  void OnGoClick();
  // Back to the menu.
  void OnHomeClick();
  // The selection screen's operations; each raises ResetMenuScreen.
  void OnWeaponNext() { StepWeapon(weaponB, 1); }
  void OnWeaponPrev() { StepWeapon(weaponB, -1); }
  void OnWeaponNextRed() { StepWeapon(weaponR, 1); }
  void OnWeaponPrevRed() { StepWeapon(weaponR, -1); }
  void OnColorNext() { StepColour(false, 1); }
  void OnColorPrev() { StepColour(false, -1); }
  void OnColorNextRed() { StepColour(true, 1); }
  void OnColorPrevRed() { StepColour(true, -1); }
  void OnCustomNext() { StepAccessory(false, 1); }
  void OnCustomPrev() { StepAccessory(false, -1); }
  void OnCustomNextRed() { StepAccessory(true, 1); }
  void OnCustomPrevRed() { StepAccessory(true, -1); }
  // That side's weapon becomes weaponID, or random when it already was.
  void OnChangeWeapon(int weaponID, bool isLeft);
  void OnHealthClick();
  void OnMapNext();
  void OnMapBack();
  void OnSelectMap(int index);
  void OnHandClick();
  void OnRandomClick();
  void OnDifficultyClick();
  void OnSoundClick();
  void OnOutlineClick(bool player2);
  // Whether the key "LockFace" + the accessory holds 1 (that accessory is still locked).
  static bool FaceLocked(int accessory);
  bool SwitchPending() const { return TransitionTimerFight > 0 || TransitionTimerHome > 0; }

  void SetWeaponB(int weaponNumber) override { weaponB = weaponNumber; }
  void SetWeaponR(int weaponNumber) override { weaponR = weaponNumber; }

  // Shows or hides every scene-transition animation object (tagged "transition").
  static void SetTransitionsActive(bool active);
  // The rate prompt's "yes": the game's page in the app store (never in headless runs).
  static void OpenStorePage();

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnStep() override;
  // Touches and primary clicks on the touchable scene objects, by name or tag.
  void OnFrame() override;
  void OnTouched(eng::GameObject& touched);

 private:
  void StepWeapon(int& weapon, int by);
  void StepColour(bool player2, int by);
  void StepAccessory(bool player2, int by);
  // A locked accessory is drawn on the selection screen: the match must not start with it.
  bool LockedAccessoryShown() const;
};
