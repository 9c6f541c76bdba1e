/*
 * Colours the sight by side and readiness, if there is one.
 */
#include "weapons/ranged/Sniper.h"

#include "platform/render/SpriteRenderer.h"

void Sniper::ShowIndicator(bool ready) {
  if (gunsprite) gunsprite->color = ready ? (isBlue ? kBlueSight : kRedSight) : kSpentSight;
}
