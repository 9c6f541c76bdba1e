#pragma once
#include "platform/physics/Effector.h"

namespace eng {

// Pushes bodies in one direction: forceAngle in degrees, in world axes or turned with the object.
class AreaEffector : public Effector {
 public:
  float forceAngle() const { return forceAngle_; }
  void SetForceAngle(float degrees) { forceAngle_ = degrees; }
  float forceMagnitude() const { return forceMagnitude_; }
  void SetForceMagnitude(float magnitude) { forceMagnitude_ = magnitude; }
  bool useGlobalAngle() const { return useGlobalAngle_; }
  void SetUseGlobalAngle(bool global) { useGlobalAngle_ = global; }

  void Load(FieldReader& reader) override;

 protected:
  Vec2 ForceOn(const Rigidbody& body, const Source& source) const override;

 private:
  float forceAngle_ = 0;
  float forceMagnitude_ = 0;
  bool useGlobalAngle_ = false;
};

}  // namespace eng
