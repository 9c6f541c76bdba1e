#include "duel/fighter/GroundWatch.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

void GroundWatch::Find(eng::Engine& engine) {
  if (found_) return;
  found_ = true;
  for (eng::Collider* c : engine.FindObjectsOfType<eng::Collider>())
    if (!c->isTrigger() && (c->gameObject().CompareTag("sol") || c->gameObject().CompareTag("rebond")))
      ground_.push_back(c);
}

bool GroundWatch::EdgeAhead(eng::Vec2 torso, float speedX, float side) const {
  float ahead = torso.x + side * (kLookAhead + kLookPerSpeed * std::max(0.0f, speedX * side));
  // The torso rides about three units above the feet; the look starts at the knees.
  float top = torso.y - 1.5f;
  return !GroundBelow(ahead, top) && !GroundBelow(ahead + side * kStepAcross, top);
}

bool GroundWatch::GroundBelow(float x, float top) const {
  // Counted, not stepped by adding: far from the origin a float minus half a unit is itself.
  constexpr float kProbeStep = 0.5f;
  constexpr int kProbes = static_cast<int>(kSafeDrop / kProbeStep) + 1;
  for (int i = 0; i < kProbes; ++i)
    for (const auto& piece : ground_)
      if (piece && piece->enabled() && piece->gameObject().activeInHierarchy() &&
          piece->OverlapPoint({x, top - i * kProbeStep}))
        return true;
  return false;
}
