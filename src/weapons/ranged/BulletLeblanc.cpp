/*
 * Passes the bullet's damage per tick to the hit fighter's burning effect.
 */
#include "weapons/ranged/BulletLeblanc.h"

#include "duel/fighter/PlayerDirection.h"

void BulletLeblanc::Apply(PlayerDirection& hit) {
  hit.ShowFxFireBulletLeblanc(dame);
}
