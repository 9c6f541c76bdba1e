/*
 * Feeds one cooldown to BashMove, which grows the staff and locks the fighter's arm and torso
 * during the power move.
 */
#include "weapons/melee/GayNhuY.h"

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"

void GayNhuY::Load(eng::FieldReader& fields) {
  WeaponBehaviour::Load(fields);
  fields.Read("yoyoPower", yoyoPower);
}

void GayNhuY::OnCreated() {
  WeaponBehaviour::OnCreated();
  Bras = FighterPart("bras", "bras (3)");
  avantBras = FighterPart("bras 2", "bras 2 (3)");
  Corps = FighterPart("Corps", "Corps d");
  // The staff itself is not held, so its own rotation is never locked by the bash.
  for (auto* part : {Bras.get(), avantBras.get(), Corps.get()}) bash_.Hold(part);
}

void GayNhuY::OnStep() {
  timeFirsAtt += 1;
  Cooldown -= 1;
  yoyoPower -= 1;
  ReadBashAim();
  ArmBash();
  // From 200 down to 120 gives the 80 long steps; Shrink() does nothing if the staff has not
  // grown.
  if (Cooldown == BashMove::kShrinkAt) bash_.Shrink(transform());
  bash_.Step(Cooldown, yoyoPower);
  if (FiringGateOpen()) PowerMove();
}

void GayNhuY::PowerMove() {
  PlayPowerAbility();
  yoyoPower = BashMove::kYoyoPower;
  bash_.Grow(transform());
  Cooldown = BashMove::kCooldown;
  directionChosen = false;
}

void GayNhuY::DoAttack() {
  PowerMove();
}
