/*
 * Keeps a Box2D body and the object's Transform in agreement, in both directions, around each
 * physics step. In a step PhysicsWorld calls SyncFromTransform for poses set by game code,
 * PrepareStep to spend queued forces and moves, then FinishStep and WriteBack after Box2D has run.
 * Settings are kept in fields and passed on if body_ exists, so those made earlier reach Box2D
 * through CreateBody. The body survives deactivation and goes in OnDestroyed. seenVersion_ and the
 * written pose tell moves by game code from the body's own.
 */
#include "platform/physics/Rigidbody.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_wheel_joint.h>
#include <box2d/b2_world.h>

#include <cmath>

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsLimits.h"
#include "platform/physics/PhysicsMath.h"
#include "platform/physics/PhysicsWorld.h"

namespace eng {

namespace {

b2BodyType ToB2(RigidbodyType t) {
  switch (t) {
    case RigidbodyType::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType::Static:
      return b2_staticBody;
    default:
      return b2_dynamicBody;
  }
}

// ok tells a real "None" from an unknown name, as both return None.
RigidbodyConstraints ConstraintNamed(const std::string& name, bool& ok) {
  ok = true;
  if (name == "None") return RigidbodyConstraints::None;
  if (name == "FreezePositionX") return RigidbodyConstraints::FreezePositionX;
  if (name == "FreezePositionY") return RigidbodyConstraints::FreezePositionY;
  if (name == "FreezePosition") return RigidbodyConstraints::FreezePosition;
  if (name == "FreezeRotation") return RigidbodyConstraints::FreezeRotation;
  if (name == "FreezeAll") return RigidbodyConstraints::FreezeAll;
  ok = false;
  return RigidbodyConstraints::None;
}

}  // namespace

Rigidbody* Rigidbody::Of(const b2Body* body) {
  return reinterpret_cast<Rigidbody*>(const_cast<b2Body*>(body)->GetUserData().pointer);
}

bool Rigidbody::Finite(Vec2 v, const char* what) const {
  if (IsFinite(v)) return true;
  Log::Warn("object '{}': {} is not finite; ignored", gameObject().name(), what);
  return false;
}

bool Rigidbody::Finite(float v, const char* what) const {
  if (std::isfinite(v)) return true;
  Log::Warn("object '{}': {} is not finite; ignored", gameObject().name(), what);
  return false;
}

// Settings ------------------------------------------------------------------------

void Rigidbody::SetBodyType(RigidbodyType type) {
  if (type == bodyType_) return;
  bodyType_ = type;
  if (!body_) return;
  // Box2D ends every contact of the body here; the exits are dispatched after the next step.
  body_->SetType(ToB2(type));
  // SetType resets the mass from fixture densities, and locks apply to dynamic bodies alone, so
  // both are worked out again.
  RebuildFreeze();
  body_->SetAwake(true);
}

float Rigidbody::mass() const {
  // Box2D reports 0 mass for static and kinematic bodies, so the configured value is given for
  // those.
  return body_ && bodyType_ == RigidbodyType::Dynamic ? body_->GetMass() : mass_;
}

void Rigidbody::SetMass(float mass) {
  if (!(mass > 0) || !std::isfinite(mass))
    return Log::Warn("object '{}': mass must be above 0; kept {}", gameObject().name(), mass_);
  mass_ = mass;
  ApplyMass();
}

void Rigidbody::SetUseAutoMass(bool autoMass) {
  useAutoMass_ = autoMass;
  ApplyMass();
}

float Rigidbody::inertia() const {
  if (!body_) return 0;
  b2Vec2 c = body_->GetLocalCenter();
  // GetInertia is about the body's origin; the parallel axis term moves it to the centre of mass.
  // With 20 reported, mass 2 and centre (3, 0), that is 20 - 2 * 9 = 2.
  return body_->GetInertia() - body_->GetMass() * b2Dot(c, c);
}

void Rigidbody::SetGravityScale(float scale) {
  if (!Finite(scale, "gravity scale")) return;
  gravityScale_ = scale;
  if (!body_) return;
  body_->SetGravityScale(scale);
  body_->SetAwake(true);
}

void Rigidbody::SetDrag(float drag) {
  drag_ = std::isfinite(drag) ? std::max(0.0f, drag) : 0;  // Box2D asserts on negative damping
  if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = std::isfinite(drag) ? std::max(0.0f, drag) : 0;
  if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  constraints_ = constraints;
  RebuildFreeze();
}

void Rigidbody::SetCollisionDetection(CollisionDetectionMode mode) {
  collisionDetection_ = mode;
  if (body_) body_->SetBullet(mode == CollisionDetectionMode::Continuous);
}

// State ---------------------------------------------------------------------------

Vec2 Rigidbody::velocity() const {
  return body_ ? FromB2(body_->GetLinearVelocity()) : Vec2{};
}

void Rigidbody::SetVelocity(Vec2 v) {
  if (!body_ || !Finite(v, "velocity")) return;
  if (Has(constraints_, RigidbodyConstraints::FreezePositionX)) v.x = 0;
  if (Has(constraints_, RigidbodyConstraints::FreezePositionY)) v.y = 0;
  body_->SetLinearVelocity(ToB2(v));
  body_->SetAwake(true);
}

float Rigidbody::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * kRad2Deg : 0;
}

void Rigidbody::SetAngularVelocity(float degreesPerSecond) {
  if (!body_ || !Finite(degreesPerSecond, "angular velocity")) return;
  if (Has(constraints_, RigidbodyConstraints::FreezeRotation)) return;
  body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
  body_->SetAwake(true);
}

Vec2 Rigidbody::position() const {
  return body_ ? FromB2(body_->GetPosition()) : transform().Position();
}

float Rigidbody::rotation() const {
  return body_ ? body_->GetAngle() * kRad2Deg : transform().Rotation();
}

void Rigidbody::SetPosition(Vec2 position) {
  if (!Finite(position, "position")) return;
  if (!body_) return transform().SetPosition(position);
  body_->SetTransform(ToB2(position), body_->GetAngle());
  body_->SetAwake(true);
  // The freeze joint holds the old spot and would pull the body back, so it is made again around
  // the new centre.
  if (freezeJoint_) RebuildFreeze();
  transform().SetWorldPose(position, rotation());
  // Stamped after the transform is written, so the next SyncTransforms does not take this write
  // for a teleport.
  seenVersion_ = Transform::Stamp();
  ForgetWrittenPose();
}

void Rigidbody::SetRotation(float degrees) {
  if (!Finite(degrees, "rotation")) return;
  if (!body_) return transform().SetRotation(degrees);
  // Turns the short way: a body at 350 degrees set to 10 goes to 370, so joint angles do not jump
  // by a whole turn.
  body_->SetTransform(body_->GetPosition(), ContinuousAngle(body_->GetAngle(), degrees * kDeg2Rad));
  body_->SetAwake(true);
  if (freezeJoint_) RebuildFreeze();
  transform().SetWorldPose(position(), rotation());
  seenVersion_ = Transform::Stamp();
  ForgetWrittenPose();
}

Vec2 Rigidbody::worldCenterOfMass() const {
  return body_ ? FromB2(body_->GetWorldCenter()) : transform().Position();
}

// Forces and moves ----------------------------------------------------------------

void Rigidbody::AddForce(Vec2 force, ForceMode mode) {
  if (!body_ || bodyType_ != RigidbodyType::Dynamic || !Finite(force, "force")) return;
  // Impulses change the velocity at once; forces wait in pendingForce_, because PrepareStep may
  // have to fold them into a move.
  if (mode == ForceMode::Impulse)
    body_->ApplyLinearImpulseToCenter(ToB2(force), true);
  else
    pendingForce_ += force;
  pending_ = true;
}

void Rigidbody::AddRelativeForce(Vec2 force, ForceMode mode) {
  if (!body_ || !Finite(force, "force")) return;
  AddForce(FromB2(body_->GetWorldVector(ToB2(force))), mode);
}

void Rigidbody::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode) {
  if (!body_ || bodyType_ != RigidbodyType::Dynamic || !Finite(force, "force") || !Finite(worldPoint, "force point"))
    return;
  if (mode == ForceMode::Impulse) return body_->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
  pendingForce_ += force;
  // The queued force will act at the centre of mass, so its lever arm about that point is kept as
  // torque, measured where the body is now.
  pendingTorque_ += Vec2::Cross(worldPoint - worldCenterOfMass(), force);
  pending_ = true;
}

void Rigidbody::AddTorque(float torque, ForceMode mode) {
  if (!body_ || bodyType_ != RigidbodyType::Dynamic || !Finite(torque, "torque")) return;
  if (mode == ForceMode::Impulse)
    body_->ApplyAngularImpulse(torque, true);
  else
    pendingTorque_ += torque;
  pending_ = true;
}

// Skips the finite and body type checks of AddForce, so callers must pass finite values;
// PrepareStep lets them act on dynamic bodies alone.
void Rigidbody::AccumulateForce(Vec2 force, float torque) {
  pendingForce_ += force;
  pendingTorque_ += torque;
  pending_ = true;
}

void Rigidbody::MovePosition(Vec2 position) {
  if (!Finite(position, "move target")) return;
  // Only a request until PrepareStep; the last call before a step wins, and the target is for the
  // body's origin rather than its centre of mass.
  movePosition_ = true;
  pending_ = true;
  moveTarget_ = position;
}

void Rigidbody::MoveRotation(float degrees) {
  if (!Finite(degrees, "move rotation")) return;
  moveRotation_ = true;
  pending_ = true;
  moveAngle_ = degrees;
}

bool Rigidbody::IsAwake() const {
  return body_ && body_->IsAwake();
}

void Rigidbody::WakeUp() {
  if (body_) body_->SetAwake(true);
}

void Rigidbody::Sleep() {
  if (body_) body_->SetAwake(false);
}

bool Rigidbody::IsTouching(const Collider& collider) const {
  if (!body_) return false;
  for (const b2ContactEdge* e = body_->GetContactList(); e; e = e->next) {
    // Box2D keeps a contact as soon as the bounding boxes overlap, so shapes that are merely near
    // must be skipped.
    if (!e->contact->IsTouching()) continue;
    const b2Fixture* theirs =
        e->contact->GetFixtureA()->GetBody() == body_ ? e->contact->GetFixtureB() : e->contact->GetFixtureA();
    if (Collider::Of(theirs) == &collider) return true;
  }
  return false;
}

// Lifetime ------------------------------------------------------------------------

void Rigidbody::OnActivated() {
  // The order counts: the body must exist before colliders move onto it, and BodyCreated comes
  // last so joints waiting for this body find it complete.
  world_ = PhysicsWorld::Get();
  if (!world_) return Log::Error("object '{}': Rigidbody needs the physics system installed", gameObject().name());
  if (!body_) {
    CreateBody();
  } else {
    // Placed while inactive: start from where the object is now.
    b2Vec2 p;
    float angle;
    if (PoseFromTransform(p, angle)) body_->SetTransform(p, angle);
    body_->SetEnabled(true);
    body_->SetAwake(true);
    if (freezeJoint_) RebuildFreeze();
  }
  seenVersion_ = Transform::Stamp();
  ForgetWrittenPose();
  // Set before Add, which marks the order dirty so WriteBack sorts with this value.
  depth_ = Depth();
  world_->Add(*this);
  AdoptColliders(gameObject());
  world_->BodyCreated();
}

void Rigidbody::OnDeactivated() {
  if (!body_) return;
  // Box2D ends the body's contacts at once; the exits are dispatched after the next step.
  body_->SetEnabled(false);
  world_->Remove(*this);
  // Dropped so that nothing queued before the pause acts after reactivation.
  pendingForce_ = {};
  pendingTorque_ = 0;
  pending_ = movePosition_ = moveRotation_ = false;
}

void Rigidbody::OnDestroyed() {
  if (body_) DestroyBody();
}

// Fills fields only; CreateBody hands them to Box2D, so loading belongs before the first
// activation.
void Rigidbody::Load(FieldReader& r) {
  std::string s;
  if (r.Read("bodyType", s)) {
    if (s == "Dynamic")
      bodyType_ = RigidbodyType::Dynamic;
    else if (s == "Kinematic")
      bodyType_ = RigidbodyType::Kinematic;
    else if (s == "Static")
      bodyType_ = RigidbodyType::Static;
    else
      r.Fail("bodyType", "Dynamic, Kinematic or Static");
  }
  if (r.ReadNumber("mass", mass_, 0, kMaxMass) && mass_ == 0) r.Fail("mass", "a mass above 0");
  r.Read("useAutoMass", useAutoMass_);
  r.ReadNumber("gravityScale", gravityScale_, -kMaxFactor, kMaxFactor);
  r.ReadNumber("drag", drag_, 0, kMaxFactor);
  r.ReadNumber("angularDrag", angularDrag_, 0, kMaxFactor);
  if (const nlohmann::json* c = r.Raw("constraints")) {
    // One name or a list of names, combined.
    constraints_ = RigidbodyConstraints::None;
    auto add = [&](const nlohmann::json& name) {
      bool ok = name.is_string();
      RigidbodyConstraints flag = ok ? ConstraintNamed(name.get<std::string>(), ok) : RigidbodyConstraints::None;
      if (!ok)
        r.Fail(
            "constraints",
            "None, FreezePositionX, FreezePositionY, FreezePosition, FreezeRotation or FreezeAll, or a list of them");
      constraints_ = constraints_ | flag;
    };
    if (c->is_array())
      for (const auto& name : *c) add(name);
    else
      add(*c);
  }
  if (r.Read("collisionDetection", s)) {
    if (s == "Discrete")
      collisionDetection_ = CollisionDetectionMode::Discrete;
    else if (s == "Continuous")
      collisionDetection_ = CollisionDetectionMode::Continuous;
    else
      r.Fail("collisionDetection", "Discrete or Continuous");
  }
}

void Rigidbody::CreateBody() {
  b2BodyDef def;
  def.type = ToB2(bodyType_);
  PoseFromTransform(def.position, def.angle);
  def.linearDamping = drag_;
  def.angularDamping = angularDrag_;
  def.gravityScale = gravityScale_;
  def.bullet = collisionDetection_ == CollisionDetectionMode::Continuous;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = world_->world().CreateBody(&def);
  RebuildFreeze();
}

void Rigidbody::ApplyMass() {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  // Summed by hand rather than with ResetMassData: triggers must not weigh anything unless nothing
  // else does, and Box2D leaves a body without density at mass 0, where it ignores gravity and pushes.
  b2MassData total{0, b2Vec2_zero, 0};
  auto sum = [&](bool withTriggers) {
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
      float density = Collider::Of(f)->density();
      if ((f->IsSensor() && !withTriggers) || !(density > 0)) continue;
      b2MassData md;
      f->GetShape()->ComputeMass(&md, density);
      total.mass += md.mass;
      // Weighted by mass, then divided by the total below: 1 at x 0 and 3 at x 4 sum to 12, so the
      // centre is at 3.
      total.center += md.mass * md.center;
      // ComputeMass and SetMassData both measure inertia about the body's origin, so the parts add
      // up without a shift.
      total.I += md.I;
    }
  };
  sum(false);
  // Runs just when the solid fixtures weighed nothing, so no weight is counted twice.
  if (total.mass <= 0) sum(true);
  if (total.mass > 0) total.center *= 1 / total.mass;
  // A set mass rescales the inertia but leaves the centre alone: fixtures weighing 4 with inertia
  // 2 and a mass_ of 10 give inertia 2 * 10 / 4 = 5.
  float m = useAutoMass_ && total.mass > 0 ? total.mass : mass_;
  b2MassData md{m, total.center, total.mass > 0 ? total.I * (m / total.mass) : 0};
  // Box2D asserts that the inertia about the centre stays positive; rounding can break that for tiny
  // shapes far from the origin, and such a body is better off not turning than aborting the game.
  if (!(md.I - md.mass * b2Dot(md.center, md.center) > 0)) md.I = 0;
  body_->SetMassData(&md);
}

void Rigidbody::AdoptColliders(GameObject& object) {
  // Walked in place rather than collected: this runs on every activation, mid-fight included.
  if (!object.activeInHierarchy()) return;
  // Takes over colliders that already sit on some body but whose FindRigidbody now answers with
  // this one; those that answer with another Rigidbody stay put.
  for (size_t i = 0; i < object.components().size(); ++i)
    if (auto* c = dynamic_cast<Collider*>(object.components()[i].get());
        c && !c->destroyed() && c->body() && c->attachedRigidbody() != this && c->FindRigidbody() == this)
      c->Reattach();
  for (GameObject* child : object.children()) AdoptColliders(*child);
}

void Rigidbody::DestroyBody() {
  std::vector<Collider*> attached;
  for (Collider* c : world_->colliders())
    if (c->attachedRigidbody() == this) attached.push_back(c);
  for (Collider* c : attached) c->Detach();
  DestroyFreeze();
  world_->Remove(*this);
  // Box2D also destroys the joints still on this body; SayGoodbye clears their owners' pointers.
  world_->world().DestroyBody(body_);
  // Null before Attach, so that a collider cannot pick up the freed body.
  body_ = nullptr;
  for (Collider* c : attached) c->Attach();
}

// Motion locks ----------------------------------------------------------------------

void Rigidbody::DestroyFreeze() {
  if (!freezeJoint_) return;
  world_->world().DestroyJoint(freezeJoint_);
  // Box2D calls SayGoodbye only for joints it destroys along with a body, so an explicit
  // DestroyJoint must clear the pointer itself.
  freezeJoint_ = nullptr;
}

// Brings the locks in line with the body's current type, constraints and pose. Code that changes
// one of these has to call it, since the joint is pinned to the spot where the centre of mass was
// at creation.
void Rigidbody::RebuildFreeze() {
  DestroyFreeze();
  if (!body_) return;
  bool dynamic = body_->GetType() == b2_dynamicBody;
  body_->SetFixedRotation(dynamic && Has(constraints_, RigidbodyConstraints::FreezeRotation));
  ApplyMass();  // SetFixedRotation recomputes the mass from densities
  bool lockX = Has(constraints_, RigidbodyConstraints::FreezePositionX);
  bool lockY = Has(constraints_, RigidbodyConstraints::FreezePositionY);
  if (!dynamic || (!lockX && !lockY)) return;
  // A joint to a fixed anchor keeps the body dynamic, so it still collides, pushes back and reports.
  b2Vec2 center = body_->GetWorldCenter();
  b2Vec2 v = body_->GetLinearVelocity();
  body_->SetLinearVelocity({lockX ? 0 : v.x, lockY ? 0 : v.y});
  freezeAnchor_ = FromB2(center);
  // A revolute joint pins the point but still lets the body turn; FreezeRotation is handled by
  // SetFixedRotation above.
  if (lockX && lockY) {
    b2RevoluteJointDef def;
    def.Initialize(world_->anchorBody(), body_, center);
    def.userData.pointer = reinterpret_cast<uintptr_t>(&freezeJoint_);
    freezeJoint_ = world_->world().CreateJoint(&def);
  } else {
    b2WheelJointDef def;  // slides freely along the axis that stays open
    def.Initialize(world_->anchorBody(), body_, center, lockX ? b2Vec2(0, 1) : b2Vec2(1, 0));
    def.userData.pointer = reinterpret_cast<uintptr_t>(&freezeJoint_);
    freezeJoint_ = world_->world().CreateJoint(&def);
  }
}

// The step --------------------------------------------------------------------------

void Rigidbody::SyncFromTransform() {
  seenVersion_ = Transform::Stamp();
  ForgetWrittenPose();  // also when the pose is refused: the write-back then restores the transform
  // A changed parent chain is noticed here; with a stale depth a child could be written before its
  // parent and then be moved by it.
  if (int d = Depth(); d != depth_) {
    depth_ = d;
    world_->BodyOrderChanged();
  }
  b2Vec2 p;
  float angle;
  if (!PoseFromTransform(p, angle)) return;
  body_->SetTransform(p, angle);
  // A moved static body does not wake what it now overlaps, so every body around its new place is
  // woken here.
  if (body_->GetType() == b2_staticBody) {
    if (body_->IsEnabled())
      for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) world_->WakeBodiesIn(f->GetAABB(0));
  } else {
    body_->SetAwake(true);
  }
  if (freezeJoint_) RebuildFreeze();
}

void Rigidbody::PrepareStep(float dt, Vec2 gravity) {
  // Copied and cleared up front, so a body that cannot move drops its queue rather than saving it
  // up.
  Vec2 force = pendingForce_;
  float torque = pendingTorque_;
  pendingForce_ = {};
  pendingTorque_ = 0;
  pending_ = false;
  bool dynamic = body_->GetType() == b2_dynamicBody;
  if (!body_->IsEnabled() || !(dynamic || body_->GetType() == b2_kinematicBody)) {
    movePosition_ = moveRotation_ = false;
    return;
  }
  if (dynamic && Has(constraints_, RigidbodyConstraints::FreezeRotation)) moveRotation_ = false;
  float angle = body_->GetAngle();
  float target = moveRotation_ ? ContinuousAngle(angle, moveAngle_ * kDeg2Rad) : angle;

  if (movePosition_) {
    // The velocity that lands the centre of mass on the target after Box2D adds gravity and damping;
    // any queued force is folded into the velocity restored afterwards instead.
    float invMass = body_->GetMass() > 0 ? 1 / body_->GetMass() : 0;
    // FinishStep restores this, so the move leaves no speed behind. A force of 10 on mass 2 over
    // 0.02 s adds 0.1.
    savedVelocity_ = FromB2(body_->GetLinearVelocity()) + force * (dt * invMass);
    // Box2D moves the centre of mass, so the target for the origin is shifted by the local centre
    // as turned at the end of the step: centre (1, 0) at 90 degrees adds (0, 1).
    b2Vec2 goal = ToB2(moveTarget_) + b2Mul(b2Rot(target), body_->GetLocalCenter());
    b2Vec2 v = (1 / dt) * (goal - body_->GetWorldCenter());
    // Inverts Box2D's v' = (v + dt * g) / (1 + dt * drag). To end at 0 with gravity -9.81, scale 1
    // and dt 0.02, v.y starts at 0.1962; to end at 5 upwards with drag 1 it starts at 5 * 1.02 +
    // 0.1962 = 5.2962.
    if (dynamic) v = (1 + dt * drag_) * v - (dt * gravityScale_) * ToB2(gravity);
    body_->SetLinearVelocity(v);
    body_->SetAwake(true);
  } else if (dynamic && force.SqrLength() > 0) {
    body_->ApplyForceToCenter(ToB2(force), true);
  }
  if (moveRotation_) {
    float i = inertia();
    float invInertia = i > 0 ? 1 / i : 0;
    savedAngularVelocity_ = body_->GetAngularVelocity() + torque * dt * invInertia;
    float w = (target - angle) / dt;
    // Gravity does not turn a body, so damping is all there is to cancel.
    if (dynamic) w *= 1 + dt * angularDrag_;
    body_->SetAngularVelocity(w);
    body_->SetAwake(true);
  } else if (dynamic && torque != 0) {
    body_->ApplyTorque(torque, true);
  }
}

void Rigidbody::FinishStep() {
  if (movePosition_) body_->SetLinearVelocity(ToB2(savedVelocity_));
  if (moveRotation_) body_->SetAngularVelocity(savedAngularVelocity_);
  movePosition_ = moveRotation_ = false;
  if (!freezeJoint_) return;
  // The joint makes the lock push back; this removes what the iterative solver let through.
  bool lockX = Has(constraints_, RigidbodyConstraints::FreezePositionX);
  bool lockY = Has(constraints_, RigidbodyConstraints::FreezePositionY);
  b2Vec2 c = body_->GetWorldCenter();
  b2Vec2 error(lockX ? freezeAnchor_.x - c.x : 0, lockY ? freezeAnchor_.y - c.y : 0);
  // The squared limit stands for 1e-6 units; smaller errors are left, so a resting body is not
  // moved for rounding noise.
  if (error.LengthSquared() > 1e-12f) body_->SetTransform(body_->GetPosition() + error, body_->GetAngle());
  b2Vec2 v = body_->GetLinearVelocity();
  // Setting a non-zero velocity wakes a body, so it is written only when a locked axis has speed
  // to remove.
  if ((lockX && v.x != 0) || (lockY && v.y != 0)) body_->SetLinearVelocity({lockX ? 0 : v.x, lockY ? 0 : v.y});
}

void Rigidbody::WriteBack() {
  if (!body_->IsEnabled() || body_->GetType() == b2_staticBody) return;
  b2Vec2 position = body_->GetPosition();
  float angle = body_->GetAngle();
  // Asleep, locked or at rest, and nothing (a moved parent included) has set the transform since the
  // last write: it holds this pose already.
  if (position == writtenPosition_ && angle == writtenAngle_ && !world_->MovedSinceSeen(transform(), seenVersion_))
    return;
  writtenPosition_ = position;
  writtenAngle_ = angle;
  transform().SetWorldPose(FromB2(position), angle * kRad2Deg);
}

// On false the outputs are untouched, so callers keep their old pose or defaults. With a body the
// angle carries on from its whole turns: at 725 degrees, a transform at 10 gives 730.
bool Rigidbody::PoseFromTransform(b2Vec2& position, float& angle) const {
  Vec2 p = transform().Position();
  float degrees = transform().Rotation();
  // Box2D aborts on a non-finite pose.
  if (!Finite(p, "position") || !Finite(degrees, "rotation")) return false;
  position = ToB2(p);
  angle = body_ ? ContinuousAngle(body_->GetAngle(), degrees * kDeg2Rad) : degrees * kDeg2Rad;
  return true;
}

// A root gives 0 and each ancestor adds 1; PhysicsWorld::WriteBack sorts by it, lowest first.
int Rigidbody::Depth() const {
  int d = 0;
  for (const GameObject* o = gameObject().parent(); o; o = o->parent()) ++d;
  return d;
}

}  // namespace eng
