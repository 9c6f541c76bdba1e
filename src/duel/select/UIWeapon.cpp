#include "duel/select/UIWeapon.h"

#include <string>

#include "duel/GameManager.h"
#include "duel/select/MenuClick.h"
#include "platform/core/ContentError.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/store/KeyValueStore.h"

bool UIWeapon::Locked(int weaponIndex) {
  return weaponIndex >= kAlwaysOpen && eng::KeyValueStore::Main().GetInt("weapon_" + std::to_string(weaponIndex)) == 0;
}

void UIWeapon::Load(eng::FieldReader& fields) {
  fields.Read("weaponIndex", weaponIndex);
  if (weaponIndex < 1 || weaponIndex >= GameManager::kWeaponCount) fields.Fail("weaponIndex", "1 to 30");
}

void UIWeapon::OnCreated() {
  lockIcon_ = gameObject().FindChild("Lock");
  unlockButton_ = gameObject().FindChild("Unlock");
  if (!lockIcon_ || !unlockButton_)
    throw eng::ContentError("ui/Selection.json", gameObject().name(), "children named Lock and Unlock");
  Init(isB);
}

void UIWeapon::Init(bool forB) {
  isB = forB;
  isLock = Locked(weaponIndex);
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
  isLock = false;
  if (unlockButton_) unlockButton_->SetActive(false);
  if (lockIcon_) lockIcon_->SetActive(false);
  OnClick();
}
