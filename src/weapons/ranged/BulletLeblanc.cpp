#include "weapons/ranged/BulletLeblanc.h"

#include "duel/PlayerDirection.h"

void BulletLeblanc::Apply(PlayerDirection& hit) {
  hit.ShowFxFireBulletLeblanc(dame);
}
