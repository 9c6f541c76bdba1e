/*
 * Passes the dart's damage per tick to the hit fighter's poison effect.
 */
#include "weapons/ranged/BulletTeemo.h"

#include "duel/fighter/PlayerDirection.h"

void BulletTeemo::Apply(PlayerDirection& hit) {
  hit.ShowFxFireBulletTeemo(dame);
}
