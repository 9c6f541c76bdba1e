/*
 * Fires the same beam on each use; a due move waits until StepLaser has run, so the new beam's
 * lock countdown starts on the next step.
 */
#include "weapons/special/EnergyBlade.h"

#include "platform/core/FieldReader.h"

void EnergyBlade::Load(eng::FieldReader& fields) {
  LaserWeapon::Load(fields);
  fields.Read("PowerAbilityATTACK", PowerAbilityATTACK);
}

void EnergyBlade::OnStep() {
  bool due = StepSkeleton();
  ShowReady(Cooldown <= 0);
  StepLaser();
  if (due) PowerMove();
}

void EnergyBlade::PowerMove() {
  PlayPowerAbility();
  Cooldown = kCooldown;
  directionChosen = false;
  Play(PowerAbilityATTACK);
  FireLaser();
}
