/*
 * Runs one weapon's entry in the selection list. Init ties it to a side and reads its lock from
 * the store; OnClick then either hands the weapon to the duel controller for that side or reveals
 * the Unlock button. The side and the lock are remembered between calls, so Init has to run again
 * whenever the list opens for a side.
 */
#include "duel/select/UIWeapon.h"

#include <string>

#include "duel/match/GameManager.h"
#include "duel/select/MenuClick.h"
#include "platform/core/ContentError.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "weapons/WeaponCatalogue.h"

bool UIWeapon::Locked(int weaponIndex) {
  // Weapons below kAlwaysOpen are open whatever the store holds; the others open once their key is
  // no longer 0.
  return weaponIndex >= kAlwaysOpen && eng::KeyValueStore::Main().GetInt("weapon_" + std::to_string(weaponIndex)) == 0;
}

void UIWeapon::Load(eng::FieldReader& fields) {
  fields.Read("weaponIndex", weaponIndex);
  if (weaponIndex < 1 || weaponIndex >= GameManager::kWeaponCount) fields.Fail("weaponIndex", "1 to 30");
}

void UIWeapon::OnCreated() {
  const std::string& name = gameObject().name();
  lockIcon_ = gameObject().FindChild(name + " Lock");
  unlockButton_ = gameObject().FindChild(name + " Unlock");
  if (!lockIcon_ || !unlockButton_)
    throw eng::ContentError("ui/Selection.json", name, "children named after it with Lock and Unlock");
  Init(isB);
}

void UIWeapon::Init(bool forB) {
  isB = forB;
  isLock = Locked(weaponIndex);
  // A weapon whose family is still to come cannot be picked: the match would hand out another.
  bool playable = WeaponCatalogue::Main().HasBehaviour(weaponIndex);
  if (auto* b = gameObject().GetComponent<eng::Button>()) b->SetInteractable(playable);
  // Hides an Unlock button left showing by a click during an earlier visit.
  if (unlockButton_) unlockButton_->SetActive(false);
  if (lockIcon_) lockIcon_->SetActive(isLock);
}

void UIWeapon::OnClick() {
  if (isLock) {
    if (unlockButton_) unlockButton_->SetActive(true);
    return;
  }
  if (GameManager* gm = GameManager::instance.get()) gm->OnChangeWeapon(weaponIndex, isB);
}

void UIWeapon::Unlock() {
  eng::KeyValueStore::Main().SetInt("weapon_" + std::to_string(weaponIndex), 1);
  // Has to be cleared before the OnClick below, which would otherwise show the Unlock button again
  // instead of picking the weapon.
  isLock = false;
  if (unlockButton_) unlockButton_->SetActive(false);
  if (lockIcon_) lockIcon_->SetActive(false);
  OnClick();
}
