#include "weapons/ranged/BulletTeemo.h"

#include "duel/PlayerDirection.h"

void BulletTeemo::Apply(PlayerDirection& hit) {
  hit.ShowFxFireBulletTeemo(dame);
}
