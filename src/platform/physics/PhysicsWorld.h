#pragma once
#include <box2d/b2_world_callbacks.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Transform.h"
#include "platform/core/Vec2.h"
#include "platform/physics/ContactRecorder.h"
#include "platform/physics/Layers.h"

class b2Body;
class b2World;
struct b2AABB;

namespace eng {

class Collider;
class Effector;
class Joint;
class Rigidbody;

// The 2D physics of the running engine. Each physics step: poses set by game code are taken over
// (teleports), field forces, queued forces and moves are applied, Box2D steps, poses are written back
// to the objects (parents first), and the contact and trigger events recorded meanwhile are dispatched
// in the order Box2D reported them. Handlers may move, activate, deactivate or destroy anything.
class PhysicsWorld : public EngineSystem, private b2ContactFilter, private b2DestructionListener {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  // The world of the running engine, or null when physics is not installed.
  static PhysicsWorld* Get();

  Vec2 gravity() const;
  void SetGravity(Vec2 gravity);
  void SetIterations(int velocityIterations, int positionIterations);

  // Every pair of layers collides until told otherwise; the matrix is symmetric.
  void SetLayerCollision(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const;
  uint32_t LayerCollisionMask(int layer) const;

  // The front-most collider at a point: of the hits, the one made last. Edges never contain a point.
  Collider* OverlapPoint(Vec2 point, uint32_t layerMask = kAllLayers) const;
  // Every collider at the point, front-most first.
  std::vector<Collider*> OverlapPointAll(Vec2 point, uint32_t layerMask = kAllLayers) const;

  void PhysicsStep(float dt) override;
  void LayerChanged(GameObject& object) override;

  // For the physics components ---------------------------------------------------
  b2World& world() { return *world_; }
  // A static body without fixtures: the other end of world-anchored joints and motion locks.
  b2Body* anchorBody() const { return anchor_; }
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  const std::vector<Collider*>& colliders() const { return colliders_; }
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Joint& joint);
  void Remove(Joint& joint);
  void Add(Effector& effector);
  void Remove(Effector& effector);
  // A Rigidbody got its Box2D body; joints waiting for it can be made now.
  void BodyCreated();
  void BodyOrderChanged() { orderDirty_ = true; }
  uint64_t NextSerial() { return ++serial_; }
  // Whether a transform was set since a body or collider took in the given stamp, or since the last
  // write-back, whichever came later.
  bool MovedSinceSeen(const Transform& t, uint64_t seen) const { return t.Version() > std::max(seen, writtenStamp_); }
  // Wakes every body with a fixture whose box overlaps the given one.
  void WakeBodiesIn(const b2AABB& box);

 private:
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture* fixture) override;
  void SyncTransforms();
  void WriteBack();
  void Dispatch();
  void Deliver(size_t index, bool sideA);

  std::unique_ptr<b2World> world_;
  b2Body* anchor_ = nullptr;
  ContactRecorder recorder_;
  std::array<uint32_t, 32> matrix_;
  std::vector<Rigidbody*> bodies_;
  std::vector<Collider*> colliders_;
  std::vector<Joint*> joints_;
  std::vector<Effector*> effectors_;
  int velocityIterations_ = 8;
  int positionIterations_ = 3;
  bool orderDirty_ = false;
  uint32_t fieldStamp_ = 0;
  uint64_t writtenStamp_ = 0;  // the transform stamp just after the last write-back
  uint64_t serial_ = 0;
};

}  // namespace eng
