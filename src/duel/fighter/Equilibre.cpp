#include "duel/fighter/Equilibre.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/physics/Rigidbody.h"

void Equilibre::Load(eng::FieldReader& f) {
  f.ReadComponent("rb2D", rb2D);
  f.Read("revSpeed", revSpeed);
  f.Read("stun", stun);
}

void Equilibre::OnStep() {
  if (!rb2D) return;
  if (stun < 1) {
    rb2D->MoveRotation(rb2D->rotation() + revSpeed * engine().time.stepDeltaTime);
  } else {
    stun = (stun - 1) / 1.1f;
  }
  // The z of the rotation quaternion: sin of half the angle, so the pull back grows with the tilt.
  rot = std::sin(rb2D->rotation() * eng::kDeg2Rad / 2);
  revSpeed = rot * -5000;
}
