#pragma once
#include <array>

#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"

namespace eng {

class Component;
class GameObject;

struct ContactPoint {
  Vec2 point;
  float separation = 0;
};

// What a contact or trigger hook receives about the other side. Triggers carry no points.
struct Collision {
  Ref<GameObject> other;  // object of the other collider
  Ref<Component> otherCollider;
  Ref<Component> collider;  // our own collider that was touched
  int pointCount = 0;
  std::array<ContactPoint, 2> points{};
  Vec2 normal;            // from us towards the other side
  Vec2 relativeVelocity;  // other minus ours at the first point, before the solver ran
  float impulse = 0;      // strongest normal impulse of the pair in that step
};

}  // namespace eng
