#pragma once
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_math.h>
#include <box2d/b2_polygon_shape.h>

#include <cstdint>
#include <variant>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Vec2.h"
#include "platform/physics/Layers.h"

class b2Body;
class b2Fixture;

namespace eng {

class Effector;
class PhysicsWorld;
class Rigidbody;

// A shape of an object. It becomes part of the nearest Rigidbody on its object or its parents (compound
// bodies); without one it gets a static body of its own. Disabling the component removes its fixtures
// (exit events fire) and enabling it builds them again from the fields.
class Collider : public Component {
 public:
  Collider();
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  float friction() const { return friction_; }
  void SetFriction(float friction);
  float bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);
  // Mass per square unit when the body takes its mass from its colliders; triggers add no mass.
  float density() const { return density_; }
  void SetDensity(float density);

  Rigidbody* attachedRigidbody() const { return rigidbody_; }
  int layer() const { return layer_; }
  bool OverlapPoint(Vec2 point) const;
  bool IsTouching(const Collider& other) const;
  bool IsTouchingLayers(uint32_t layerMask = kAllLayers) const;

  void OnActivated() override;
  void OnDeactivated() override;
  void Load(FieldReader& reader) override;

  // For the physics module ------------------------------------------------------
  static Collider* Of(const b2Fixture* fixture);
  // From the block pool, as the object's own lists: a rebuilt round reuses the last one's.
  using FixtureList = std::vector<b2Fixture*, eng::PoolAllocator<b2Fixture*>>;
  const FixtureList& fixtures() const { return fixtures_; }
  b2Body* body() const { return body_; }
  GameObject* bodyObject() const { return bodyObject_; }
  // More than one fixture, so contacts are counted per collider pair.
  bool multiPiece() const { return fixtures_.size() > 1; }
  uint64_t serial() const { return serial_; }
  // The force field this collider is the area of, if its object has one.
  Effector* field() const { return field_; }

 protected:
  // Where the collider's own points land in body space: scale first, then the object's pose relative to the body.
  struct Frame {
    b2Transform local;
    Vec2 scale{1, 1};
    b2Vec2 Map(Vec2 p) const { return b2Mul(local, b2Vec2(p.x * scale.x, p.y * scale.y)); }
    bool Finite() const;
    float Rotation() const { return local.q.GetAngle(); }
  };
  using Shape = std::variant<b2CircleShape, b2PolygonShape, b2EdgeShape>;
  virtual void BuildShapes(const Frame& frame, std::vector<Shape>& out) const = 0;
  // Subclasses call this after changing a field their shapes depend on.
  void ShapeChanged();

 private:
  friend class Effector;
  friend class PhysicsWorld;
  friend class Rigidbody;
  // One buffer for building the shapes of every collider, so no collider allocates its own.
  static std::vector<Shape>& ShapeScratch();
  Rigidbody* FindRigidbody() const;
  Frame CurrentFrame() const;
  void Attach();
  void Detach();
  void Reattach();
  void CreateFixtures();
  void DestroyFixtures();
  void EditShapesInPlace();
  void ApplyMaterial();
  // Refreshes broad-phase boxes and wakes whatever may now start or stop touching.
  void WakeAround();
  void Refilter();
  void SyncFromTransform();
  void SetLayer(int layer);

  bool isTrigger_ = false;
  Vec2 offset_;
  float friction_ = 0.4f;
  float bounciness_ = 0;
  float density_ = 1;

  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;
  bool ownsBody_ = false;
  Rigidbody* rigidbody_ = nullptr;
  GameObject* bodyObject_ = nullptr;
  FixtureList fixtures_;
  Frame builtFrame_;
  uint64_t seenVersion_ = 0;  // the transform stamp up to which its sets are taken in
  uint64_t serial_ = 0;
  int layer_ = 0;
  Effector* field_ = nullptr;
};

}  // namespace eng
