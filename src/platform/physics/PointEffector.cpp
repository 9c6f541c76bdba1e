/*
 * Turns a body's distance from the field's centre into a radial force, weakened by the chosen
 * falloff.
 */
#include "platform/physics/PointEffector.h"

#include <algorithm>

#include "platform/core/FieldReader.h"
#include "platform/physics/PhysicsLimits.h"
#include "platform/physics/Rigidbody.h"

namespace eng {

void PointEffector::Load(FieldReader& r) {
  Effector::Load(r);
  r.ReadNumber("forceMagnitude", forceMagnitude_, -kMaxForce, kMaxForce);
  std::string falloff;
  if (r.Read("falloff", falloff)) {
    if (falloff == "Constant")
      falloff_ = Falloff::Constant;
    else if (falloff == "Linear")
      falloff_ = Falloff::Linear;
    else if (falloff == "Quadratic")
      falloff_ = Falloff::Quadratic;
    else
      r.Fail("falloff", "Constant, Linear or Quadratic");
  }
}

Vec2 PointEffector::ForceOn(const Rigidbody& body, const Source& source) const {
  Vec2 d = body.worldCenterOfMass() - source.center;
  float distance = d.Length();
  if (distance < 1e-6f) return {};  // no direction to push in
  // A field without a radius counts as all edge, so just Constant pushes there. At distance 2 of
  // radius 8, edge is 0.25: Linear gives 0.75, Quadratic 0.5625.
  float edge = source.radius > 0 ? std::min(distance / source.radius, 1.0f) : 1.0f;
  float strength = falloff_ == Falloff::Constant ? 1 : falloff_ == Falloff::Linear ? 1 - edge : (1 - edge) * (1 - edge);
  // Dividing by distance makes d a unit vector.
  return d * (forceMagnitude_ * strength / distance);
}

}  // namespace eng
