/*
 * Runs the shield's two power moves on one cooldown that starts at 200, its value deciding which
 * phase is on.
 */
#include "weapons/melee/Bouclier.h"

#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"

void Bouclier::OnStep() {
  BeginStep();
  if (Cooldown == BashMove::kShrinkAt) {
    if (rb) rb->SetDrag(0);
    bash_.Shrink(transform());
  }
  bash_.Step(Cooldown, yoyoPower);
  // Power is not redrawn until Cooldown reaches 0, so it still tells which move was fired. Speed
  // times the fixed step gives one step's travel.
  if (Cooldown > BashMove::kBashUntil && Power == 0 && rb)
    rb->MovePosition(rb->position() + PowerOrDefault() * kBashSpeed * eng::Time::kFixedStep);
  if (FiringGateOpen()) PowerMove();
}

void Bouclier::PowerMove() {
  Cooldown = BashMove::kCooldown;
  directionChosen = false;
  // The wave leaves early, so it neither grows the shield nor adds drag.
  if (Power == 1) {
    ThrowShockWave();
    return;
  }
  PlayPowerAbility();
  yoyoPower = BashMove::kYoyoPower;
  bash_.Grow(transform());
  if (rb) rb->SetDrag(kBashDrag);
}

void Bouclier::DoAttack() {
  PowerMove();
}
