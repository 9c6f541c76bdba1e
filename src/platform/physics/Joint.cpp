/*
 * Ties the lifetime of one Box2D joint to a component that may be switched on before its bodies
 * exist. TryCreate is the single place that makes the joint: it runs on activation, after a
 * setting changes, and again from PhysicsWorld::BodyCreated, and does nothing until both ends are
 * there. Setters that need a new joint go through Recreate, which destroys and retries.
 * anchorConfigured_ and measured_ outlive the Box2D joint, so a rebuilt one keeps its anchors and
 * rest measurements.
 */
#include "platform/physics/Joint.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_world.h>

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsLimits.h"
#include "platform/physics/PhysicsMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace eng {

namespace {
// Undoes position and rotation but not scale, since Box2D body frames have none; the scale stays
// inside the local anchor.
Vec2 ToLocal(const Transform& t, Vec2 world) {
  return (world - t.Position()).Rotated(-t.Rotation());
}
}  // namespace

void Joint::SetConnectedBody(Rigidbody* body) {
  connectedBody_ = body;
  connectedToBody_ = body != nullptr;
  // Both flags are cleared so TryCreate derives the anchor and calls Configure afresh for the new
  // partner.
  anchorConfigured_ = false;
  measured_ = false;
  Recreate();
}

void Joint::SetAnchor(Vec2 anchor) {
  if (!IsFinite(anchor)) return Log::Warn("object '{}': joint anchor must be finite", gameObject().name());
  anchor_ = anchor;
  anchorConfigured_ = false;
  Recreate();
}

void Joint::SetConnectedAnchor(Vec2 anchor) {
  if (!IsFinite(anchor)) return Log::Warn("object '{}': joint anchor must be finite", gameObject().name());
  connectedAnchor_ = anchor;
  anchorConfigured_ = true;
  Recreate();
}

void Joint::SetAutoConfigureConnectedAnchor(bool autoConfigure) {
  // Takes effect when the joint is next made; the present one stays as it is.
  autoConfigureConnectedAnchor_ = autoConfigure;
  if (autoConfigure) anchorConfigured_ = false;
}

void Joint::SetEnableCollision(bool collide) {
  if (collide == enableCollision_) return;
  enableCollision_ = collide;
  Recreate();
}

Rigidbody* Joint::attachedRigidbody() const {
  return gameObject().GetComponent<Rigidbody>();
}

void Joint::OnActivated() {
  world_ = PhysicsWorld::Get();
  if (!world_) return Log::Error("object '{}': joints need the physics system installed", gameObject().name());
  world_->Add(*this);
  TryCreate();
}

void Joint::OnDeactivated() {
  if (!world_) return;
  DestroyJoint();
  world_->Remove(*this);
}

void Joint::Load(FieldReader& r) {
  bool enabled = true;
  if (r.Read("enabled", enabled)) SetEnabled(enabled);
  Ref<Rigidbody> connected;
  if (r.ReadComponent("connectedBody", connected)) {
    connectedBody_ = connected;
    connectedToBody_ = static_cast<bool>(connected);
  }
  r.ReadPoint("anchor", anchor_, kMaxPhysicsLength);
  r.Read("autoConfigureConnectedAnchor", autoConfigureConnectedAnchor_);
  if (r.ReadPoint("connectedAnchor", connectedAnchor_, kMaxPhysicsLength)) anchorConfigured_ = true;
  r.Read("enableCollision", enableCollision_);
}

void Joint::TryCreate() {
  if (joint_ || !world_ || !isActiveAndEnabled()) return;
  Rigidbody* own = attachedRigidbody();
  if (!own || !own->body()) return;
  b2Body* connected = world_->anchorBody();
  const Transform* ct = nullptr;
  if (connectedToBody_) {
    Rigidbody* rb = connectedBody_.get();
    // A connected body that is gone leaves the joint inactive rather than pinned to the world.
    if (!rb || !rb->body() || rb == own) return;
    connected = rb->body();
    ct = &rb->transform();
  }
  Vec2 ownWorld = transform().TransformPoint(anchor_);
  // Worked out from where the two objects stand at first creation. Later rebuilds reuse it until a
  // setter clears the flag, so moving the object while disabled does not shift the anchor.
  if (autoConfigureConnectedAnchor_ && !anchorConfigured_)
    connectedAnchor_ = ct ? ct->InverseTransformPoint(ownWorld) : ownWorld;
  anchorConfigured_ = true;
  Vec2 connectedWorld = ct ? ct->TransformPoint(connectedAnchor_) : connectedAnchor_;
  Ends ends{own->body(),
            connected,
            ToLocal(transform(), ownWorld),
            ct ? ToLocal(*ct, connectedWorld) : connectedWorld,
            ownWorld,
            connectedWorld,
            transform().Rotation() * kDeg2Rad,
            ct ? ct->Rotation() * kDeg2Rad : 0};
  if (!measured_) {
    Configure(ends);
    measured_ = true;
  }
  joint_ = Create(world_->world(), ends);
  // Box2D destroys joints along with a body; SayGoodbye then follows this address to null joint_,
  // so it must stay valid while the joint lives.
  joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(&joint_);
}

void Joint::Recreate() {
  DestroyJoint();
  TryCreate();
}

void Joint::WakeBodies() {
  if (!joint_) return;
  joint_->GetBodyA()->SetAwake(true);
  joint_->GetBodyB()->SetAwake(true);
}

void Joint::DestroyJoint() {
  if (!joint_) return;
  WakeBodies();
  // Read before the joint is freed; Create has to put this object's body at end B.
  b2Body* own = joint_->GetBodyB();
  world_->world().DestroyJoint(joint_);
  joint_ = nullptr;
  // Former partners that overlap start colliding only once Box2D re-checks their pair.
  if (!enableCollision_)
    for (b2Fixture* f = own->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

}  // namespace eng
