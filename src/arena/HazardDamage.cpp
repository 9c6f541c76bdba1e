/*
 * Turns contacts and trigger overlaps alike into damage on the touched fighter's bar. The body's
 * layer picks the side, its tag picks the divisor, and a step countdown per side spaces the hits
 * out.
 */
#include "arena/HazardDamage.h"

#include "arena/HazardSupport.h"
#include "duel/fighter/barre.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "weapons/WeaponLayers.h"

void HazardDamage::Load(eng::FieldReader& f) {
  f.ReadNumber("DAMAGE", DAMAGE, 0, 1);
  ReadWhole(f, "lockSteps", lockSteps, 1, 10000);
}

void HazardDamage::OnFirstFrame() {
  // Bars may be made after the arena; looked up once, never during a hit.
  for (barre* bar : engine().FindObjectsOfType<barre>()) bars_[bar->playerOne ? 1 : 0] = bar;
}

void HazardDamage::OnActivated() {
  // Locks don't outlast a deactivation: a hazard switched on again can hurt both fighters at once.
  lock_ = {};
}

void HazardDamage::OnStep() {
  for (int& l : lock_)
    if (l > 0) --l;
}

void HazardDamage::OnContactEnter(const eng::Collision& hit) {
  Hurt(hit);
}

void HazardDamage::OnTriggerEnter(const eng::Collision& hit) {
  Hurt(hit);
}

void HazardDamage::Hurt(const eng::Collision& hit) {
  if (!hit.other) return;
  int layer = hit.other->layer();
  if (layer != WeaponLayers::BlueBody && layer != WeaponLayers::RedBody) return;
  int side = layer == WeaponLayers::RedBody ? 1 : 0;
  barre* bar = bars_[side].get();
  if (lock_[side] > 0) return;
  float divisor;
  // With `DAMAGE` 0.1 this tag costs about 0.067, a "membre" 0.05 and a "tete" about 0.083.
  if (hit.other->CompareTag("pointfaible"))
    divisor = 1.5f;
  else if (hit.other->CompareTag("membre"))
    divisor = 2;
  else if (hit.other->CompareTag("tete"))
    divisor = 1.2f;
  else
    return;
  // Set only once a tag has matched, so touching an untagged part doesn't use up the lock.
  lock_[side] = lockSteps;
  ++hitsDealt;  // counted with the bars hidden too (rounds decided by falls only)
  if (!bar) return;
  bar->Hp -= DAMAGE / divisor;
  // A hit without contact points puts the blood at the touched part's position.
  bar->CallEffectBlood(hit.pointCount > 0 ? hit.points[0].point : hit.other->transform().Position());
}
