/*
 * Hands a contact with the opponent to their steering as a burn; activation clears both the spent
 * mark and the step count.
 */
#include "weapons/pets/BulletPetDrone4.h"

#include "duel/fighter/PlayerDirection.h"
#include "platform/core/GameObject.h"

void BulletPetDrone4::OnActivated() {
  spent_ = false;
  steps_ = 0;
}

void BulletPetDrone4::OnStep() {
  if (++steps_ >= kShownSteps) gameObject().SetActive(false);
}

void BulletPetDrone4::OnTriggerEnter(const eng::Collision& hit) {
  if (spent_ || survival || !IsEnemy(hit) || !hpEnemy) return;
  spent_ = true;
  hpEnemy->HitDameQuyKiem(kBurn);
}
