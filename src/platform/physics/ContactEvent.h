#pragma once
#include <array>

#include "platform/core/Collision.h"
#include "platform/core/Ref.h"

class b2Contact;

namespace eng {

class Collider;
class GameObject;

// One recorded begin or end of touching between two colliders. Only handles are kept: the fixtures
// and even the components may be gone by the time it is dispatched.
struct ContactEvent {
  struct Side {
    Ref<Collider> collider;
    Ref<GameObject> object;      // the collider's object
    Ref<GameObject> bodyObject;  // the object whose body the collider is part of
  };
  bool enter = true;
  bool trigger = false;
  Side a, b;
  int pointCount = 0;
  std::array<ContactPoint, 2> points{};
  Vec2 normal;            // from a towards b
  Vec2 relativeVelocity;  // b minus a at the first point
  float impulse = 0;
  const b2Contact* contact = nullptr;  // only compared while the step that recorded it runs
};

}  // namespace eng
