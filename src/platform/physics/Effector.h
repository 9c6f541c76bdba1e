#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Vec2.h"
#include "platform/physics/Layers.h"

class b2Body;
class b2Fixture;

namespace eng {

class Collider;
class PhysicsWorld;
class Rigidbody;

// A force field over the trigger collider on its object. Every step it finds the dynamic bodies whose
// solid colliders overlap that collider and whose layer is in colliderMask, and pushes each once. It asks
// Box2D afresh each step, so a new mask or direction applies from the next step and sleeping bodies are
// seen (pushing wakes them). The field's own body is never pushed.
class Effector : public Component {
 public:
  uint32_t colliderMask() const { return colliderMask_; }
  void SetColliderMask(uint32_t mask) { colliderMask_ = mask; }
  // Slows bodies inside the field like Rigidbody drag does.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);

  void OnActivated() override;
  void OnDeactivated() override;
  void Load(FieldReader& reader) override;

  // For the physics module.
  void Apply(float dt, uint32_t stamp);

 protected:
  struct Source {
    const b2Fixture* fixture;
    Vec2 center;   // world centre of the field's shape
    float radius;  // of a circle; otherwise half the diagonal of its box
  };
  virtual Vec2 ForceOn(const Rigidbody& body, const Source& source) const = 0;

 private:
  uint32_t colliderMask_ = kAllLayers;
  float drag_ = 0;
  float angularDrag_ = 0;
  PhysicsWorld* world_ = nullptr;
};

}  // namespace eng
