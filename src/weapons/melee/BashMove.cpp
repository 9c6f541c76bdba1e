/*
 * Locks and unlocks the rotation of up to four held bodies, and scales the weapon up and back.
 */
#include "weapons/melee/BashMove.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

// A null part, a part without a Rigidbody or a fifth body is passed over silently.
void BashMove::Hold(eng::GameObject* part) {
  if (!part || count_ == 4) return;
  if (auto* body = part->GetComponent<eng::Rigidbody>()) parts_[count_++] = body;
}

// Between the two tests the state holds. With 200 and 30 set together, the lock comes at cooldown
// 199; at 150 yoyoPower is already -20, so it lifts at once.
void BashMove::Step(int cooldown, int yoyoPower) {
  if (cooldown > kBashUntil)
    Freeze(true);
  else if (yoyoPower <= 0)
    Freeze(false);
}

void BashMove::Freeze(bool on) {
  if (on == frozen_) return;
  frozen_ = on;
  for (int i = 0; i < count_; ++i) {
    eng::Rigidbody* body = parts_[i].get();
    if (!body) continue;
    // Only the rotation bits change, so a frozen position stays frozen.
    auto bits = static_cast<uint8_t>(body->constraints());
    auto rotation = static_cast<uint8_t>(eng::RigidbodyConstraints::FreezeRotation);
    body->SetConstraints(static_cast<eng::RigidbodyConstraints>(on ? bits | rotation : bits & ~rotation));
  }
}

void BashMove::Grow(eng::Transform& weapon) {
  if (grown_) return;
  grown_ = true;
  weapon.SetLocalScale(weapon.localScale() * kGrowth);
}

void BashMove::Shrink(eng::Transform& weapon) {
  if (!grown_) return;
  grown_ = false;
  weapon.SetLocalScale(weapon.localScale() / kGrowth);
}
