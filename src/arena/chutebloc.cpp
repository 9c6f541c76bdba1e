/*
 * Uses the seconds left both as the touched flag and as the shrink ratio.
 */
#include "arena/chutebloc.h"

#include "platform/core/GameObject.h"

void chutebloc::OnCreated() {
  localScale = transform().localScale();
}

void chutebloc::OnContactEnter(const eng::Collision&) {
  if (time == 0) time = kLife;
}

void chutebloc::OnStep() {
  if (time <= 0) return;
  float k = time / kLife;
  transform().SetLocalScale({localScale.x * k, localScale.y * k});
  time -= 0.02f;
  // Ends with about 0.04 s left; as that is not zero, a later touch cannot restart it.
  if (time < 0.05f) gameObject().SetActive(false);
}
