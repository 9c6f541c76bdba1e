/*
 * Lifts an object out of the ground by counting the ground colliders it overlaps and rising while
 * the count is above zero.
 */
#include "arena/PropulseurPosition.h"

#include "platform/core/Collision.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace {
bool IsGround(const eng::Collision& hit) {
  return hit.other && (hit.other->CompareTag("sol") || hit.other->CompareTag("rebond"));
}
}  // namespace

void PropulseurPosition::OnCreated() {
  time = kClimbSteps;
}

void PropulseurPosition::OnStep() {
  if (time < -3) return;
  time -= 1;
  // Tested after the decrement, so from 200 it rises at most 199 times, 99.5 units.
  if (time >= 1 && grounds_ > 0) transform().SetPosition(transform().Position() + eng::Vec2{0, kRise});
}

void PropulseurPosition::OnTriggerEnter(const eng::Collision& hit) {
  if (IsGround(hit)) ++grounds_;
}

void PropulseurPosition::OnTriggerExit(const eng::Collision& hit) {
  if (IsGround(hit) && grounds_ > 0) --grounds_;
}
