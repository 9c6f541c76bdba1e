/*
 * Throws one reusable slash object along the aim and paces the throws with a step countdown.
 * OnStep runs the counters, reads the aim and calls PowerMove when the firing gate opens; DoAttack
 * calls it directly. Both ways share numberOfUlt, so either kind of attack counts towards the long
 * pause.
 */
#include "weapons/melee/Knife.h"

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PointEffector.h"
#include "platform/render/SpriteRenderer.h"

void Knife::Load(eng::FieldReader& fields) {
  WeaponBehaviour::Load(fields);
  fields.ReadObject("SliceKnife", SliceKnife);
  fields.ReadObject("effectSkill", effectSkill);
  fields.ReadComponent("ImageIsReady", ImageIsReady);
  fields.ReadComponent("KnockBack", KnockBack);
  fields.ReadComponent("KnockBackTaille", KnockBackTaille);
  if (!SliceKnife) fields.Fail("SliceKnife", "expected the thrown slash object");
}

void Knife::OnCreated() {
  WeaponBehaviour::OnCreated();
  if (!ImageIsReady) ImageIsReady = gameObject().GetComponentInChildren<eng::SpriteRenderer>(true);
  if (KnockBack) KnockBack->SetForceMagnitude(kKnockBackStrength);
  if (KnockBackTaille) KnockBackTaille->SetRadius(kKnockBackRadius);
  // Must start inactive, since PowerMove throws the slash only while it is not active.
  if (SliceKnife) SliceKnife->SetActive(false);
  if (effectSkill) effectSkill->SetActive(false);
}

void Knife::OnStep() {
  timeFirsAtt += 1;
  Cooldown -= 1;
  timeSlach -= 1;
  ReadBashAim();
  ArmBash();
  if (Cooldown <= 0 && ImageIsReady) ImageIsReady->color = ReadyColor();
  if (FiringGateOpen()) PowerMove();
}

void Knife::PowerMove() {
  if (effectSkill) {
    // Switching off and on gives a fresh activation even when the effect is still showing.
    effectSkill->SetActive(false);
    effectSkill->SetActive(true);
  }
  PlayPowerAbility();
  // A slash still flying keeps its course: the sound plays, nothing more is thrown.
  if (SliceKnife && !SliceKnife->activeSelf())
    Launch(SliceKnife.get(), transform().Position(), transform().Rotation(), PowerOrDefault() * kSliceImpulse);
  Cooldown = 20;
  timeSlach = 30;
  // Counting from 0, the first two slashes leave 1 and 2 with the short cooldown; the third finds
  // 2, so it sets 250 and starts the count over.
  if (numberOfUlt == 2) {
    if (ImageIsReady) ImageIsReady->color = kSpent;
    Cooldown = 250;
    numberOfUlt = 0;
  } else {
    numberOfUlt += 1;
  }
  directionChosen = false;
}

void Knife::DoAttack() {
  PowerMove();
}
