#include "weapons/thrown/IceCream.h"

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "weapons/thrown/PoolField.h"
#include "weapons/thrown/SideLook.h"

void IceCream::Load(eng::FieldReader& fields) {
  WeaponBehaviour::Load(fields);
  ReadPool(fields, "Montagne", Montagne, "the scoops");
  fields.ReadComponent("symboleUlt", symboleUlt);
}

void IceCream::OnCreated() {
  WeaponBehaviour::OnCreated();
  if (!isBlue) SideLook::PaintRed(gameObject());
  for (const auto& scoop : Montagne.elements())
    if (scoop) scoop->SetActive(false);
}

void IceCream::OnStep() {
  timeFirsAtt += 1;
  Montagne.ReturnStrays(transform().Position());
  Cooldown -= 1;
  Steer(rb.get(), maniment);
  ReadAim();
  ArmAndRelease(Cooldown <= 0);
  if (symboleUlt && Cooldown <= 0) symboleUlt->color = isBlue ? kBlueReady : kRedReady;
  if (FiringGateOpen()) PowerMove();
}

void IceCream::PowerMove() {
  PlayPowerAbility();
  Cooldown = kCooldown;
  // Off the top of the cone, whichever way the fighter faces: the cone lies from its grip to its
  // scoop, so the scoop leaves along that line.
  eng::Vec2 along = DefaultPowerDirection();
  Montagne.Shoot(transform().Position(), AngleOf(along) + 180, along * kScoopImpulse);
  if (symboleUlt) symboleUlt->color = kSpent;
  directionChosen = false;
}

void IceCream::DoAttack() {
  PowerMove();
}
