#pragma once
#include <box2d/b2_math.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Vec2.h"

class b2Body;
class b2Joint;
struct b2Vec2;

namespace eng {

class Collider;
class PhysicsWorld;

enum class RigidbodyType { Dynamic, Kinematic, Static };
enum class ForceMode { Force, Impulse };
enum class CollisionDetectionMode { Discrete, Continuous };

enum class RigidbodyConstraints : uint8_t {
  None = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezePosition = 3,
  FreezeRotation = 4,
  FreezeAll = 7,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool Has(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<uint8_t>(set) & static_cast<uint8_t>(flag)) == static_cast<uint8_t>(flag);
}

// The body of an object. Dynamic and kinematic bodies own their object's world pose: the world writes
// it back after every step. Setting the object's transform from game code teleports the body at the
// next step. Angles are degrees and angular velocity degrees per second; torques are N·m.
class Rigidbody : public Component {
 public:
  RigidbodyType bodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType type);
  // With useAutoMass the mass comes from the colliders' density; otherwise it is this value.
  float mass() const;
  void SetMass(float mass);
  bool useAutoMass() const { return useAutoMass_; }
  void SetUseAutoMass(bool autoMass);
  float inertia() const;
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints);
  CollisionDetectionMode collisionDetection() const { return collisionDetection_; }
  void SetCollisionDetection(CollisionDetectionMode mode);

  Vec2 velocity() const;
  void SetVelocity(Vec2 velocity);
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  // Direct placement: the body and the object jump there now, keeping their velocity.
  Vec2 position() const;
  void SetPosition(Vec2 position);
  float rotation() const;
  void SetRotation(float degrees);
  Vec2 worldCenterOfMass() const;

  // Forces act during the next physics step (this one, when called from a step hook); impulses change
  // the velocity at once.
  void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(Vec2 force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode = ForceMode::Force);
  void AddTorque(float torque, ForceMode mode = ForceMode::Force);
  // The body travels to the target during the next step, pushing and being blocked on the way; its
  // velocity from before the move is restored afterwards.
  void MovePosition(Vec2 position);
  void MoveRotation(float degrees);

  bool IsAwake() const;
  void WakeUp();
  void Sleep();
  bool IsTouching(const Collider& collider) const;

  void OnActivated() override;
  void OnDeactivated() override;
  void OnDestroyed() override;
  void Load(FieldReader& reader) override;

  // For the physics module ------------------------------------------------------
  static Rigidbody* Of(const b2Body* body);
  b2Body* body() const { return body_; }
  void ApplyMass();
  // Forces gathered for the next step (field forces use this too).
  void AccumulateForce(Vec2 force, float torque);
  // Marks the field pass that last pushed this body, so each field pushes it once per step.
  uint32_t fieldStamp() const { return fieldStamp_; }
  void SetFieldStamp(uint32_t stamp) { fieldStamp_ = stamp; }

 private:
  friend class PhysicsWorld;
  void CreateBody();
  void AdoptColliders(GameObject& object);
  // Colliders still on it become static or join a Rigidbody further up.
  void DestroyBody();
  void RebuildFreeze();
  void DestroyFreeze();
  void SyncFromTransform();
  // Only bodies with forces or moves queued are prepared, and only those or locked ones finished.
  bool NeedsPrepare() const { return pending_; }
  bool NeedsFinish() const { return movePosition_ || moveRotation_ || freezeJoint_; }
  void PrepareStep(float dt, Vec2 gravity);
  void FinishStep();
  // The next write-back writes even if the body has not moved (its pose came from elsewhere).
  void ForgetWrittenPose() { writtenAngle_ = std::numeric_limits<float>::quiet_NaN(); }
  void WriteBack();
  // The object's world pose for Box2D, the angle kept on the body's current turn; false if not finite.
  bool PoseFromTransform(b2Vec2& position, float& angle) const;
  int Depth() const;
  bool Finite(Vec2 v, const char* what) const;
  bool Finite(float v, const char* what) const;

  RigidbodyType bodyType_ = RigidbodyType::Dynamic;
  float mass_ = 1;
  bool useAutoMass_ = false;
  float gravityScale_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  CollisionDetectionMode collisionDetection_ = CollisionDetectionMode::Discrete;

  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;
  b2Joint* freezeJoint_ = nullptr;
  Vec2 freezeAnchor_;         // world centre of mass when the position lock was made
  uint64_t seenVersion_ = 0;  // the transform stamp up to which its sets are taken in
  int depth_ = 0;
  uint32_t fieldStamp_ = 0;

  Vec2 pendingForce_;
  float pendingTorque_ = 0;
  bool pending_ = false;  // a force, torque or move is queued for the next step
  b2Vec2 writtenPosition_{0, 0};
  float writtenAngle_ = std::numeric_limits<float>::quiet_NaN();
  bool movePosition_ = false;
  bool moveRotation_ = false;
  Vec2 moveTarget_;
  float moveAngle_ = 0;  // degrees
  Vec2 savedVelocity_;
  float savedAngularVelocity_ = 0;  // radians per second
};

}  // namespace eng
