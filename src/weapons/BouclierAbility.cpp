/*
 * Runs a shield's size through growth, then shrinking under weapon hits, with solid and trigger
 * contacts sharing one handler. Activation must reset the size and both flags, since a hit stops
 * growth for the rest of that activation.
 */
#include "weapons/BouclierAbility.h"

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"

void BouclierAbility::Load(eng::FieldReader& f) {
  f.Read("sizeMax", sizeMax);
  f.Read("growFactor", growFactor);
}

void BouclierAbility::OnCreated() {
  baseSize = transform().localScale().x;
}

void BouclierAbility::OnActivated() {
  size = baseSize;
  attackedShield = reachMaxSize = false;
  ApplySize();
}

void BouclierAbility::OnStep() {
  if (size < sizeMax && !attackedShield) {
    size += growFactor;
    ApplySize();
  }
  // With sizeMax 6 the shield becomes vulnerable once size passes 5. Shrinking later does not
  // clear the flag, so further hits still count.
  if (size > sizeMax / 1.2f) reachMaxSize = true;
}

void BouclierAbility::OnContactEnter(const eng::Collision& hit) {
  Hit(hit);
}

void BouclierAbility::OnTriggerEnter(const eng::Collision& hit) {
  Hit(hit);
}

void BouclierAbility::Hit(const eng::Collision& hit) {
  // A hit before the bubble has nearly grown does nothing to it.
  if (!reachMaxSize || !hit.other || !hit.other->CompareTag("arme")) return;
  attackedShield = true;
  if (size > 0) {
    size -= 1;
    ApplySize();
  }
}

void BouclierAbility::ApplySize() {
  transform().SetLocalScale({size, size});
}
