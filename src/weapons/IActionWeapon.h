#pragma once
#include "platform/core/Component.h"

// The power move of a held weapon, performed at once. The fighter's attack button calls it on
// `scriptWeapon` and `scriptWeapon2`. A component, so fighters hold it by handle and the loadout
// finds it with GetComponent.
class IActionWeapon : public eng::Component {
 public:
  virtual void DoAttack() = 0;
};
