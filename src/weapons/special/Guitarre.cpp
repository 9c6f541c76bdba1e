/*
 * Fires a beam, an up-blast or notes according to StatePower, and recolours the symbol on the neck
 * to match. OnStep tends the beam and blast already out before it fires a due move, so a fresh
 * shot is first tended on the next step. PowerMove draws the next power only after the current one
 * has been used.
 */
#include "weapons/special/Guitarre.h"

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

void Guitarre::Load(eng::FieldReader& fields) {
  LaserWeapon::Load(fields);
  fields.ReadObject("UpSouffle", UpSouffle);
  fields.ReadObject("RandomAttackNote", RandomAttackNote);
  fields.ReadComponent("symboleUlt", symboleUlt);
  fields.Read("PowerAbilityATTACK", PowerAbilityATTACK);
  fields.Read("PowerAbilityMONTE", PowerAbilityMONTE);
  fields.Read("PowerAbilitySTAGNE", PowerAbilitySTAGNE);
  // OnStep and PowerMove use these objects without a null test, so loading has to report either
  // one missing; symboleUlt may be absent.
  if (!UpSouffle || !RandomAttackNote)
    fields.Fail("UpSouffle", "expected the up-blast and the notes (RandomAttackNote)");
}

eng::Color Guitarre::PowerColor(int power) {
  switch (power) {
    case kLaser:
      return {1, 0, 0};
    case kUpBlast:
      return {0, 1, 0};
    default:
      return {1, 0, 1};
  }
}

void Guitarre::OnCreated() {
  LaserWeapon::OnCreated();
  if (symboleUlt) symboleUlt->color = PowerColor(StatePower);
}

void Guitarre::OnStep() {
  bool due = StepSkeleton();
  if (Cooldown <= 0 && symboleUlt) symboleUlt->color = PowerColor(StatePower);
  StepLaser();
  // The up-blast rises straight up wherever the guitar points; it only follows its position.
  if (Cooldown > kFollowAbove && UpSouffle->activeSelf()) UpSouffle->transform().SetPosition(Origin());
  if (due) PowerMove();
}

void Guitarre::PowerMove() {
  PlayPowerAbility();
  Cooldown = kCooldown;
  directionChosen = false;
  switch (StatePower) {
    case kUpBlast:
      Play(PowerAbilityMONTE);
      UpSouffle->SetActive(false);
      Launch(UpSouffle.get(), Origin(), 0, {});
      break;
    case kNotes:
      Play(PowerAbilitySTAGNE);
      RandomAttackNote->SetActive(false);
      Launch(RandomAttackNote.get(), Origin(), 0, {});
      break;
    default:
      Play(PowerAbilityATTACK);
      FireLaser();
      break;
  }
  DrawPower();
  // Hides the newly drawn power until the cooldown ends and OnStep paints its colour.
  if (symboleUlt) symboleUlt->color = kSpent;
}
