/*
 * Steers the arm on each step and, on a power move, scales the saw's children up until Cooldown
 * has counted down to kShrinkAt. grown_ pairs each doubling with one halving, so the sizes return
 * to where they began.
 */
#include "weapons/melee/SCi.h"

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"

void SCi::Load(eng::FieldReader& fields) {
  WeaponBehaviour::Load(fields);
  fields.ReadObject("skillEffect", skillEffect);
  fields.ReadComponent("symboleUlt", symboleUlt);
}

void SCi::OnCreated() {
  WeaponBehaviour::OnCreated();
  if (eng::GameObject* arm = FighterPart("bras 2", "bras 2 (3)")) Bras = arm->GetComponent<eng::Rigidbody>();
  if (skillEffect) skillEffect->SetActive(false);
}

void SCi::OnStep() {
  timeFirsAtt += 1;
  Cooldown -= 1;
  Steer(Bras.get(), maniment);
  ReadAim();
  ArmAndRelease(Cooldown <= 0);
  if (symboleUlt && Cooldown <= 0) symboleUlt->color = ReadyColor();
  // The grown_ test keeps a countdown that did not start with a power move from halving
  // normal-sized parts.
  if (Cooldown == kShrinkAt && grown_) {
    Resize(0.5f);
    grown_ = false;
    if (skillEffect) skillEffect->SetActive(false);
  }
  if (FiringGateOpen()) PowerMove();
}

void SCi::PowerMove() {
  if (skillEffect) skillEffect->SetActive(true);
  PlayPowerAbility();
  // Set even while grown, so another press prolongs the large size without doubling it again.
  Cooldown = kCooldown;
  if (symboleUlt) symboleUlt->color = {0, 0, 0};
  if (!grown_) {
    Resize(2);
    grown_ = true;
  }
  directionChosen = false;
}

void SCi::Resize(float factor) {
  // Direct children only; the saw's own scale, a child with its own SCi and the effect stay as
  // they are.
  for (eng::GameObject* child : gameObject().children())
    if (!child->GetComponent<SCi>() && child != skillEffect.get())
      child->transform().SetLocalScale(child->transform().localScale() * factor);
}

void SCi::DoAttack() {
  PowerMove();
}
