#include "weapons/melee/katana.h"

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"

void katana::Load(eng::FieldReader& fields) {
  WeaponBehaviour::Load(fields);
  fields.ReadObject("fire", fire);
  fields.Read("FireCooldown", FireCooldown);
}

void katana::OnCreated() {
  WeaponBehaviour::OnCreated();
  if (eng::GameObject* fx = BoostEffect()) fx->SetActive(false);
}

void katana::OnStep() {
  timeFirsAtt += 1;
  Cooldown -= 1;
  if (FireCooldown > 0) {
    FireCooldown -= 1;
    if (FireCooldown == 2) EndBoost();
  }
  Steer(rb.get(), maniment);
  ReadAim();
  ArmAndRelease(Cooldown <= 0);
  ShowReady(Cooldown <= 0);
  if (FiringGateOpen()) PowerMove();
}

void katana::PowerMove() {
  PlayPowerAbility();
  if (eng::GameObject* fx = BoostEffect()) fx->SetActive(true);
  Cooldown = kCooldown;
  // The attack button does not wait for the cooldown; a second boost while boosted restarts it
  // rather than stacking, or the blade would stay ten times harder for good.
  if (FireCooldown <= 2) maniment *= kBoost;
  FireCooldown = kBoostSteps;
  directionChosen = false;
}

void katana::EndBoost() {
  maniment /= kBoost;
  if (eng::GameObject* fx = BoostEffect()) fx->SetActive(false);
}

void katana::DoAttack() {
  PowerMove();
}
