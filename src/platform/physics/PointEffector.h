#pragma once
#include "platform/physics/Effector.h"

namespace eng {

// Pushes bodies away from the centre of its collider (a negative magnitude pulls them in). The reach
// is the collider's radius; falloff weakens the push towards the edge.
class PointEffector : public Effector {
 public:
  enum class Falloff { Constant, Linear, Quadratic };

  float forceMagnitude() const { return forceMagnitude_; }
  void SetForceMagnitude(float magnitude) { forceMagnitude_ = magnitude; }
  Falloff falloff() const { return falloff_; }
  void SetFalloff(Falloff falloff) { falloff_ = falloff; }

  void Load(FieldReader& reader) override;

 protected:
  Vec2 ForceOn(const Rigidbody& body, const Source& source) const override;

 private:
  float forceMagnitude_ = 0;
  Falloff falloff_ = Falloff::Constant;
};

}  // namespace eng
