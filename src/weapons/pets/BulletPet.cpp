/*
 * Gives the pet shots their common parts: checked template values, the test for the opponent's
 * body and the landing. A subclass asks IsEnemy in its trigger handler and calls Land when it
 * holds.
 */
#include "weapons/pets/BulletPet.h"

#include "duel/fighter/barre.h"
#include "platform/core/Collision.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "weapons/WeaponLayers.h"

void BulletPet::Load(eng::FieldReader& fields) {
  fields.Read("isPlayer", isPlayer);
  fields.ReadObject("explosion", explosion);
  fields.Read("damage", damage);
  if (damage < 0 || damage > 1) fields.Fail("damage", "expected a part of a health bar, 0 to 1");
}

bool BulletPet::IsEnemy(const eng::Collision& hit) const {
  return hit.other && hit.other->layer() == (isPlayer ? WeaponLayers::RedBody : WeaponLayers::BlueBody);
}

void BulletPet::Land() {
  if (explosion) {
    // Switched off first, so an explosion still showing from an earlier hit starts afresh here.
    explosion->SetActive(false);
    explosion->transform().SetPosition(transform().Position());
    explosion->SetActive(true);
  }
  if (hpBar && damage > 0) {
    hpBar->Hp -= damage;
    hpBar->CallEffectBlood(transform().Position());
  }
  gameObject().SetActive(false);
}
