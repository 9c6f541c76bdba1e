/*
 * Drains the hit fighter once per activation and heals the shooter, who is looked up on the first
 * hit and then kept.
 */
#include "weapons/ranged/BulletQuyKiem.h"

#include "duel/fighter/PlayerDirection.h"
#include "session/GameMode.h"
#include "session/Manager.h"

void BulletQuyKiem::Apply(PlayerDirection& hit) {
  if (isHit || Manager::Instance()->gameMode == GameMode::Survival) return;
  isHit = true;
  hit.HitDameQuyKiem(dame);
  if (!playerPlusHeal) playerPlusHeal = Shooter();
  if (playerPlusHeal) playerPlusHeal->PlusHealQuyKiem(dame);
}
