/*
 * Ties the cutting box and the two looks to the start and end of Sword's move.
 */
#include "weapons/melee/ChainSaw.h"

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

void ChainSaw::Load(eng::FieldReader& fields) {
  Sword::Load(fields);
  fields.ReadComponent("box", box);
  fields.ReadObject("normal", normal);
  fields.ReadObject("ulti", ulti);
}

void ChainSaw::StartMove() {
  Sword::StartMove();
  Running(true);
}

void ChainSaw::EndMove() {
  Sword::EndMove();
  Running(false);
}

// One switch drives all three, so the box cuts only with the running look; unset references are
// skipped.
void ChainSaw::Running(bool on) {
  if (box) box->SetEnabled(on);
  if (normal) normal->SetActive(!on);
  if (ulti) ulti->SetActive(on);
}
