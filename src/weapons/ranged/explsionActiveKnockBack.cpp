/*
 * Restarts the blast's knock-back object at every activation, switching it off first so that one
 * still active begins anew.
 */
#include "weapons/ranged/explsionActiveKnockBack.h"

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"

void explsionActiveKnockBack::Load(eng::FieldReader& fields) {
  fields.ReadObject("KnockBack", KnockBack);
  if (!KnockBack) fields.Fail("KnockBack", "expected the blast's knock-back field");
}

void explsionActiveKnockBack::OnActivated() {
  if (!KnockBack) return;
  KnockBack->SetActive(false);
  KnockBack->SetActive(true);
}
