#pragma once
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "session/IDuelController.h"

namespace eng {
class FieldReader;
class GameObject;
}  // namespace eng

// The duel controller: carries the match options from the menu into every round of "GamePlay" and
// performs the delayed scene switches. One for the whole app: the first instance keeps itself as
// `instance` and survives scene loads; any later one destroys itself at creation.
class GameManager : public eng::Component, public IDuelController {
 public:
  static inline eng::Ref<GameManager> instance;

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
  bool SwitchPending() const { return TransitionTimerFight > 0 || TransitionTimerHome > 0; }

  void SetWeaponB(int weaponNumber) override { weaponB = weaponNumber; }

  // Shows or hides every scene-transition animation object (tagged "transition").
  static void SetTransitionsActive(bool active);
  // The rate prompt's "yes": the game's page in the app store (never in headless runs).
  static void OpenStorePage();

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnStep() override;
};
