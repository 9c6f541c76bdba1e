/*
 * Moves a pet in straight legs between random local points, scaling it with its depth. PickPoint
 * starts a leg from wherever the pet stands, and OnFrame plays it and asks for the next.
 */
#include "weapons/pets/PetMenuMove.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"

void PetMenuMove::Load(eng::FieldReader& fields) {
  fields.Read("timeMove", timeMove);
  if (!(timeMove > 0)) fields.Fail("timeMove", "expected seconds above 0");
}

void PetMenuMove::OnCreated() {
  posEnd = transform().localPosition();
  PickPoint();
}

void PetMenuMove::PickPoint() {
  auto& random = engine().random;
  from_ = transform().localPosition();
  // Saved before depth is replaced below, so the scale runs on without a jump.
  fromDepth_ = depth;
  // The old end picks the other side: from x 1.4 the next x lies in -1.5 to -1.0.
  float x = posEnd.x > 0 ? random.Range(-1.5f, -1.0f) : random.Range(1.0f, 2.0f);
  depth = depth > 0 ? random.Range(-0.5f, 0.0f) : random.Range(0.0f, 0.5f);
  posEnd = {x, random.Range(-2.0f, 2.0f)};
  elapsed_ = 0;
}

void PetMenuMove::OnFrame() {
  elapsed_ += engine().time.deltaTime;
  float t = elapsed_ / timeMove;
  if (t >= 1) {
    transform().SetLocalPosition(posEnd);
    PickPoint();
    return;
  }
  transform().SetLocalPosition(from_ + (posEnd - from_) * t);
  // Nearer (depth above 0) looks a little larger.
  float s = 1 + (fromDepth_ + (depth - fromDepth_) * t) * 0.2f;
  transform().SetLocalScale({s, s});
}
