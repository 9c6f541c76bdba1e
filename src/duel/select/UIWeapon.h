#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class FieldReader;
class GameObject;
}  // namespace eng

// One weapon button of the selection screen's weapon list. Weapons below 8 are always open; the
// others open once the key "weapon_" + index holds a non-zero value. Its children named after it
// with " Lock" (the lock icon) and " Unlock" (the unlock button, shown when a locked weapon is
// picked) belong to it.
class UIWeapon : public eng::Component {
 public:
  static constexpr int kAlwaysOpen = 8;

  int weaponIndex = 1;  // a weapon number: catalogue index + 1
  bool isB = true;      // the side the list is open for
  bool isLock = false;

  static bool Locked(int weaponIndex);
  // Sets the button up for a side: the lock icon shows when locked, the unlock button hides.
  void Init(bool forB);
  // A press: a locked weapon offers its unlock button, an open one becomes that side's weapon.
  void OnClick();
  // Stores the weapon as open, drops the lock and selects it.
  void Unlock();

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;

 private:
  eng::Ref<eng::GameObject> lockIcon_;
  eng::Ref<eng::GameObject> unlockButton_;
};
