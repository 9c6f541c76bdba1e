#include "platform/physics/AreaEffector.h"

#include <cmath>

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"

namespace eng {

void AreaEffector::Load(FieldReader& r) {
  Effector::Load(r);
  r.Read("forceAngle", forceAngle_);
  r.Read("forceMagnitude", forceMagnitude_);
  r.Read("useGlobalAngle", useGlobalAngle_);
}

Vec2 AreaEffector::ForceOn(const Rigidbody&, const Source&) const {
  float angle = forceAngle_ + (useGlobalAngle_ ? 0 : transform().Rotation());
  return Vec2{forceMagnitude_, 0}.Rotated(angle);
}

}  // namespace eng
