#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"
#include "weapons/WeaponCatalogue.h"

namespace eng {
class FieldReader;
class GameObject;
}  // namespace eng
class PlayerDirection;

// Equips both fighters' weapons at the start of every round (the in-match screen calls CallStart).
class weaponChoose : public eng::Singleton<weaponChoose> {
 public:
  static constexpr int kNone = 50;
  static constexpr int kTutorialWeapon = 45;

  int Choose1 = kNone;  // 0-based catalogue choices; 50 = none
  int Choose2 = kNone;
  eng::Ref<eng::GameObject> currentWeapon, currentWeapon2;  // player 1's main and second objects
  eng::Ref<PlayerDirection> playerControll;                 // player 1's steering ("bout")
  // The weapon made for each side this round, and its number (0 = none).
  eng::Ref<eng::GameObject> weaponRoot1, weaponRoot2;
  int equippedNumber1 = 0, equippedNumber2 = 0;
  // Where the opponent's weapon index goes for the in-match screen's try offer (-1 until set).
  int indexWeaponEnemy = -1;

  // Picks and equips both fighters' weapons.
  void CallStart();

 private:
  int RandomOwnedIndex();
  int RandomBehaviourIndex();
  // A weapon still without behaviour is refused with a log line and a playable one drawn instead.
  WeaponCatalogue::Equipped Equip(bool playerTwo, int weaponNumber);
};
