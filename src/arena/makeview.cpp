/*
 * Steps the size up and down between two limits worked out from the starting width.
 */
#include "arena/makeview.h"

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"

void makeview::Load(eng::FieldReader& f) {
  f.Read("grow", grow);
  f.Read("newButtonGrwo", newButtonGrwo);
}

void makeview::OnCreated() {
  taille = normaltaille = transform().localScale().x;
  Maxtaille = normaltaille * 1.1f;
  Mintaille = normaltaille / 1.1f;
}

void makeview::OnStep() {
  // Height is derived from the width, so the object's own starting height is not kept.
  transform().SetLocalScale({taille, newButtonGrwo ? taille * 0.5f + 0.1f : taille});
  if (grow) {
    taille += normaltaille / 150;
    // Turns just after passing the limit: a width of 3 moves by 0.02 a step and turns just above
    // 3.3.
    if (taille > Maxtaille) grow = false;
  } else {
    taille -= normaltaille / 150;
    if (taille < Mintaille) grow = true;
  }
}
