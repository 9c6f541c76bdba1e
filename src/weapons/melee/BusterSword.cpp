/*
 * Throws a wave with each power move and, when the draw is 0, starts a bash that ends with the
 * lock in bash_.
 */
#include "weapons/melee/BusterSword.h"

#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"

void BusterSword::OnStep() {
  BeginStep();
  if (bashing_) {
    bash_.Step(Cooldown, yoyoPower);
    if (Cooldown > BashMove::kBashUntil && rb)
      rb->MovePosition(rb->position() + PowerOrDefault() * kBashSpeed * eng::Time::kFixedStep);
    // Follows the lock: Step() freezes at 199, so the bash goes on, and releases at 150, which
    // ends it.
    bashing_ = bash_.frozen();
  }
  if (FiringGateOpen()) PowerMove();
}

void BusterSword::PowerMove() {
  Cooldown = BashMove::kCooldown;
  directionChosen = false;
  powerMovesFired += 1;  // its sound is the shock wave's, not PlayPowerAbility's
  ThrowShockWave();
  if (Power == 0) {
    yoyoPower = BashMove::kYoyoPower;
    bashing_ = true;
  }
}

void BusterSword::DoAttack() {
  PowerMove();
}
