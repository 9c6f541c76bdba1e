/*
 * Wraps Box2D's distance joint as a rod of fixed length or a rope that may go slack. The fields
 * hold the settings whether or not a joint exists: Create copies them into a new joint, and
 * ApplyLength pushes later changes into a live one. Configure has to run before Create for a
 * measured distance to be used.
 */
#include "platform/physics/DistanceJoint.h"

#include <box2d/b2_distance_joint.h>
#include <box2d/b2_world.h>

#include <cmath>

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsLimits.h"
#include "platform/physics/PhysicsMath.h"

namespace eng {

void DistanceJoint::SetDistance(float distance) {
  if (!std::isfinite(distance) || distance < 0)
    return Log::Warn("object '{}': joint distance must be 0 or more", gameObject().name());
  distance_ = distance;
  ApplyLength();
}

void DistanceJoint::SetAutoConfigureDistance(bool autoConfigure) {
  // Leaves the present length alone; the flag is read the next time Configure runs.
  autoConfigureDistance_ = autoConfigure;
}

void DistanceJoint::SetMaxDistanceOnly(bool maxOnly) {
  maxDistanceOnly_ = maxOnly;
  ApplyLength();
}

void DistanceJoint::Load(FieldReader& r) {
  Joint::Load(r);
  r.ReadNumber("distance", distance_, 0, kMaxPhysicsLength);
  r.Read("autoConfigureDistance", autoConfigureDistance_);
  r.Read("maxDistanceOnly", maxDistanceOnly_);
}

void DistanceJoint::Configure(const Ends& ends) {
  if (autoConfigureDistance_) distance_ = Vec2::Distance(ends.ownWorld, ends.connectedWorld);
}

b2Joint* DistanceJoint::Create(b2World& world, const Ends& ends) {
  b2DistanceJointDef def;
  def.bodyA = ends.connected;
  def.bodyB = ends.own;
  def.localAnchorA = ToB2(ends.connectedLocal);
  def.localAnchorB = ToB2(ends.ownLocal);
  def.collideConnected = enableCollision();
  def.length = distance_;
  def.maxLength = distance_;
  def.minLength = maxDistanceOnly_ ? 0 : distance_;  // Box2D raises it to its slop
  return world.CreateJoint(&def);
}

void DistanceJoint::ApplyLength() {
  if (!joint_) return;
  auto* d = static_cast<b2DistanceJoint*>(joint_);
  // Box2D clamps each bound against the other, so open the range before setting it.
  d->SetMinLength(0);
  // Shrinking a rod from 5 to 2 shows why: with the minimum still at 5, the maximum would stay at
  // 5.
  d->SetMaxLength(distance_);
  d->SetMinLength(maxDistanceOnly_ ? 0 : distance_);
  d->SetLength(distance_);
  // Box2D does not solve sleeping bodies, so a resting pair would ignore the new length.
  WakeBodies();
}

}  // namespace eng
