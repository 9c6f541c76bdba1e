#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Vec2.h"
#include "platform/physics/Layers.h"

class b2Body;
class b2Fixture;

namespace eng {

class Collider;
class PhysicsWorld;
class Rigidbody;

// A force field over the trigger collider on its object. Every step it pushes, once each, the dynamic
// bodies whose solid colliders overlap that collider and whose layer is in colliderMask. Overlaps are
// followed through the trigger's begin and end events, whatever the layer matrix says and even while
// the field is disabled, so a new mask, direction or enabling applies from the next step and a sleeping
// body inside is still pushed (which wakes it). A body entering is pushed from the step after Box2D
// reports it. The field's own body is never pushed.
class Effector : public Component {
 public:
  uint32_t colliderMask() const { return colliderMask_; }
  void SetColliderMask(uint32_t mask) { colliderMask_ = mask; }
  // Slows bodies inside the field like Rigidbody drag does.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);

  Effector() { overlaps_.reserve(64); }
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnDestroyed() override;
  void Load(FieldReader& reader) override;

  // For the physics module.
  void Apply(float dt, uint32_t stamp);
  // A fixture of the field's collider began or stopped overlapping another collider's fixture.
  void Track(const b2Fixture* area, const b2Fixture* other, bool enter);

 protected:
  struct Source {
    const b2Fixture* fixture;
    Vec2 center;   // world centre of the field's shape
    float radius;  // of a circle; otherwise half the diagonal of its box
  };
  virtual Vec2 ForceOn(const Rigidbody& body, const Source& source) const = 0;

 private:
  struct Overlap {
    const b2Fixture* area;
    Collider* other;
    int count;  // fixtures of the other collider inside this area fixture
  };

  uint32_t colliderMask_ = kAllLayers;
  std::vector<Overlap> overlaps_;
  float drag_ = 0;
  float angularDrag_ = 0;
  PhysicsWorld* world_ = nullptr;
};

}  // namespace eng
