/*
 * Turns an angle and a magnitude into a force that is the same wherever a body stands in the area.
 */
#include "platform/physics/AreaEffector.h"

#include <cmath>

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsLimits.h"

namespace eng {

void AreaEffector::Load(FieldReader& r) {
  Effector::Load(r);
  r.ReadNumber("forceAngle", forceAngle_, -kMaxAngle, kMaxAngle);
  r.ReadNumber("forceMagnitude", forceMagnitude_, -kMaxForce, kMaxForce);
  r.Read("useGlobalAngle", useGlobalAngle_);
}

Vec2 AreaEffector::ForceOn(const Rigidbody&, const Source&) const {
  // With forceAngle 30 on an object rotated by 60, the push points at 90 degrees; with
  // useGlobalAngle it stays at 30.
  float angle = forceAngle_ + (useGlobalAngle_ ? 0 : transform().Rotation());
  return Vec2{forceMagnitude_, 0}.Rotated(angle);
}

}  // namespace eng
