#pragma once
#include "platform/physics/Joint.h"

namespace eng {

// A pin between two bodies. jointAngle is how far this body has turned relative to the connected one
// (counter-clockwise positive) since the joint was first made; limits and motor speed use the same sense.
class HingeJoint : public Joint {
 public:
  // The connected anchor is worked out to meet this one unless set.
  HingeJoint() : Joint(true) {}

  bool useLimits() const { return useLimits_; }
  void SetUseLimits(bool use);
  float lowerAngle() const { return lowerAngle_; }
  float upperAngle() const { return upperAngle_; }
  // Degrees, in either order; when switched on again they apply to the turn the joint is on now, so a
  // joint that spun round freely does not unwind.
  void SetLimits(float a, float b);
  bool useMotor() const { return useMotor_; }
  void SetUseMotor(bool use);
  float motorSpeed() const { return motorSpeed_; }
  void SetMotorSpeed(float degreesPerSecond);
  float maxMotorTorque() const { return maxMotorTorque_; }
  void SetMaxMotorTorque(float torque);

  float jointAngle() const;
  float jointSpeed() const;
  // This body's rotation minus the connected one's when the joint was first made, in degrees.
  float referenceAngle() const { return referenceAngle_; }

  void Load(FieldReader& reader) override;

 protected:
  b2Joint* Create(b2World& world, const Ends& ends) override;
  void Configure(const Ends& ends) override;

 private:
  void ApplyLimits();

  bool useLimits_ = false;
  float lowerAngle_ = 0;
  float upperAngle_ = 359;
  bool useMotor_ = false;
  float motorSpeed_ = 0;
  float maxMotorTorque_ = 10000;
  float referenceAngle_ = 0;
  int limitTurns_ = 0;  // whole turns the limits were moved by to meet the joint
};

}  // namespace eng
