#include "weapons/ranged/BombEffector.h"

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"

void BombEffector::Load(eng::FieldReader& fields) {
  fields.ReadObject("Effet", Effet);
  if (!Effet) fields.Fail("Effet", "expected the blast's effect object");
}

void BombEffector::OnActivated() {
  // Off first, so an effect still fading from the last blast starts over.
  if (!Effet) return;
  Effet->SetActive(false);
  Effet->SetActive(true);
}
