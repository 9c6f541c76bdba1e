/*
 * Builds one Box2D circle from the radius, the object's scale and the offset.
 */
#include "platform/physics/CircleCollider.h"

#include <box2d/b2_common.h>

#include <cmath>

#include "platform/core/FieldReader.h"
#include "platform/physics/PhysicsLimits.h"

namespace eng {

void CircleCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CircleCollider::Load(FieldReader& r) {
  Collider::Load(r);
  r.ReadNumber("radius", radius_, 0, kMaxPhysicsLength);
}

void CircleCollider::BuildShapes(const Frame& frame, std::vector<Shape>& out) const {
  // A circle cannot stretch into an ellipse, so the larger axis decides: radius 0.5 at scale (2,
  // -3) becomes 1.5.
  float r = radius_ * std::max(std::fabs(frame.scale.x), std::fabs(frame.scale.y));
  b2CircleShape circle;
  circle.m_p = frame.Map(offset());
  circle.m_radius = r > b2_linearSlop ? r : b2_linearSlop;  // also catches NaN
  out.emplace_back(circle);
}

}  // namespace eng
