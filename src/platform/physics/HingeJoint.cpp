/*
 * Wraps Box2D's revolute joint, with degrees in the fields and radians in Box2D. Setters store a
 * value and pass it to the joint if there is one; Create copies the stored values into a new
 * joint. Configure records the starting angle that Create then uses as zero. ApplyLimits and
 * jointAngle share limitTurns_: the first picks the whole turn the limits sit on, the second takes
 * that turn off again.
 */
#include "platform/physics/HingeJoint.h"

#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsLimits.h"
#include "platform/physics/PhysicsMath.h"

namespace eng {

namespace {
b2RevoluteJoint* Revolute(b2Joint* j) {
  return static_cast<b2RevoluteJoint*>(j);
}
}  // namespace

void HingeJoint::SetUseLimits(bool use) {
  // Setting the same value again neither wakes the bodies nor picks a new turn.
  if (use == useLimits_) return;
  useLimits_ = use;
  ApplyLimits();
}

void HingeJoint::SetLimits(float a, float b) {
  if (!std::isfinite(a) || !std::isfinite(b))
    return Log::Warn("object '{}': hinge limits must be finite", gameObject().name());
  // Mirrored fighters hand them over swapped; Box2D aborts on lower > upper.
  lowerAngle_ = std::min(a, b);
  upperAngle_ = std::max(a, b);
  ApplyLimits();
}

void HingeJoint::SetUseMotor(bool use) {
  useMotor_ = use;
  if (joint_) Revolute(joint_)->EnableMotor(use);
}

void HingeJoint::SetMotorSpeed(float degreesPerSecond) {
  if (!std::isfinite(degreesPerSecond)) return;
  motorSpeed_ = degreesPerSecond;
  if (joint_) Revolute(joint_)->SetMotorSpeed(motorSpeed_ * kDeg2Rad);
}

void HingeJoint::SetMaxMotorTorque(float torque) {
  if (!std::isfinite(torque)) return;
  maxMotorTorque_ = std::max(0.0f, torque);
  if (joint_) Revolute(joint_)->SetMaxMotorTorque(maxMotorTorque_);
}

float HingeJoint::jointAngle() const {
  if (!joint_) return 0;
  // With limitTurns_ at 1, a Box2D angle of 370 degrees reads as 10, in the same range as the
  // limits.
  return (Revolute(joint_)->GetJointAngle() - limitTurns_ * 2 * kPi) * kRad2Deg;
}

float HingeJoint::jointSpeed() const {
  return joint_ ? Revolute(joint_)->GetJointSpeed() * kRad2Deg : 0;
}

void HingeJoint::Load(FieldReader& r) {
  Joint::Load(r);
  r.Read("useLimits", useLimits_);
  r.ReadNumber("lowerAngle", lowerAngle_, -kMaxAngle, kMaxAngle);
  r.ReadNumber("upperAngle", upperAngle_, -kMaxAngle, kMaxAngle);
  // Box2D needs lower <= upper, and loaded values do not pass through SetLimits.
  if (lowerAngle_ > upperAngle_) std::swap(lowerAngle_, upperAngle_);
  r.Read("useMotor", useMotor_);
  r.ReadNumber("motorSpeed", motorSpeed_, -kMaxAngle, kMaxAngle);
  r.ReadNumber("maxMotorTorque", maxMotorTorque_, 0, kMaxForce);
}

void HingeJoint::Configure(const Ends& ends) {
  referenceAngle_ = (ends.ownAngle - ends.connectedAngle) * kRad2Deg;
}

b2Joint* HingeJoint::Create(b2World& world, const Ends& ends) {
  b2RevoluteJointDef def;
  def.bodyA = ends.connected;
  def.bodyB = ends.own;
  def.localAnchorA = ToB2(ends.connectedLocal);
  def.localAnchorB = ToB2(ends.ownLocal);
  def.referenceAngle = referenceAngle_ * kDeg2Rad;
  def.collideConnected = enableCollision();
  def.enableMotor = useMotor_;
  def.motorSpeed = motorSpeed_ * kDeg2Rad;
  def.maxMotorTorque = maxMotorTorque_;
  b2Joint* j = world.CreateJoint(&def);
  // ApplyLimits works through joint_ and does nothing while it is null, so the joint is stored
  // before the call.
  joint_ = j;
  ApplyLimits();
  return j;
}

void HingeJoint::ApplyLimits() {
  if (!joint_) return;
  b2RevoluteJoint* r = Revolute(joint_);
  WakeBodies();
  // limitTurns_ is left as it was, so jointAngle does not jump when limits are switched off.
  if (!useLimits_) return r->EnableLimit(false);
  // Box2D's joint angle keeps counting whole turns. Put the limits on the turn nearest the joint
  // (keeping the current one on a tie) so re-enabling them does not wind it back round.
  float lo = lowerAngle_ * kDeg2Rad, hi = upperAngle_ * kDeg2Rad, angle = r->GetJointAngle();
  // How far the joint lies outside the limits when they are moved by k turns; 0 inside them.
  auto gap = [&](int k) {
    float shift = k * 2 * kPi;
    return std::max({lo + shift - angle, angle - hi - shift, 0.0f});
  };
  int best = limitTurns_;
  // Within the limits on the current turn no other turn can be nearer: the usual case, each step.
  if (gap(best) > 0) {
    // Limits of -45 to 45 with the joint at 400 degrees: 400 / 360 rounds to turn 1, where the
    // range is 315 to 405 and the gap 0, against 355 on turn 0. The neighbours are tried too, and
    // the strict comparison keeps the current turn on a tie.
    int nearest = static_cast<int>(std::lround((angle - (lo + hi) * 0.5f) / (2 * kPi)));
    for (int k : {nearest - 1, nearest, nearest + 1})
      if (gap(k) < gap(best)) best = k;
  }
  limitTurns_ = best;
  r->SetLimits(lo + best * 2 * kPi, hi + best * 2 * kPi);
  r->EnableLimit(true);
}

}  // namespace eng
