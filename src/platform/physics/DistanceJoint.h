#pragma once
#include "platform/physics/Joint.h"

namespace eng {

// Keeps two anchor points at a distance: a rigid rod, or a rope with maxDistanceOnly.
class DistanceJoint : public Joint {
 public:
  // Anchors that met would leave nothing to keep apart, so the connected anchor is taken as given
  // (the connected body's origin by default).
  DistanceJoint() : Joint(false) {}

  float distance() const { return distance_; }
  void SetDistance(float distance);
  // Measure the distance when the joint is made (and when it is connected to another body).
  bool autoConfigureDistance() const { return autoConfigureDistance_; }
  void SetAutoConfigureDistance(bool autoConfigure);
  bool maxDistanceOnly() const { return maxDistanceOnly_; }
  void SetMaxDistanceOnly(bool maxOnly);

  void Load(FieldReader& reader) override;

 protected:
  b2Joint* Create(b2World& world, const Ends& ends) override;
  void Configure(const Ends& ends) override;

 private:
  void ApplyLength();

  float distance_ = 1;
  bool autoConfigureDistance_ = true;
  bool maxDistanceOnly_ = false;
};

}  // namespace eng
