/*
 * Filters a bullet's hits down to the opposing side's body parts and hands the fighter found there
 * to Apply, which the subclass defines. OnContact picks which of the two physics events counts, so
 * one bullet never reacts to both.
 */
#include "weapons/ranged/LastingBullet.h"

#include "duel/fighter/PlayerDirection.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "weapons/WeaponLayers.h"

void LastingBullet::Load(eng::FieldReader& fields) {
  fields.ReadNumber("dame", dame, 0, 1);
}

void LastingBullet::OnCreated() {
  int layer = gameObject().layer();
  // Every layer but the two red ones counts as blue.
  isPlayer = layer != WeaponLayers::RedWeapon && layer != WeaponLayers::RedPower;
}

void LastingBullet::OnContactEnter(const eng::Collision& hit) {
  if (OnContact()) Hit(hit);
}

void LastingBullet::OnTriggerEnter(const eng::Collision& hit) {
  if (!OnContact()) Hit(hit);
}

void LastingBullet::Hit(const eng::Collision& hit) {
  if (!hit.other || hit.other->layer() != (isPlayer ? WeaponLayers::RedBody : WeaponLayers::BlueBody)) return;
  // The fighter is the one whose ragdoll the part belongs to; a survival enemy has none.
  auto* fighter = hit.other->root()->GetComponentInChildren<PlayerDirection>();
  // Parts without a fighter are dropped here, so Apply always gets a real one.
  if (!fighter) return;
  playerHitDame = fighter;
  Apply(*fighter);
}

PlayerDirection* LastingBullet::Shooter() const {
  // The shooter's object is found by name according to side; the result may be null, so the caller
  // must test it.
  eng::GameObject* bout = engine().Find(isPlayer ? "bout" : "bout2");
  return bout ? bout->GetComponent<PlayerDirection>() : nullptr;
}
