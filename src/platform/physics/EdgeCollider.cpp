/*
 * Turns a list of points into one Box2D edge per neighbouring pair, leaving the ends unjoined;
 * fewer than two points give no shapes.
 */
#include "platform/physics/EdgeCollider.h"

#include <box2d/b2_common.h>

#include "platform/core/FieldReader.h"
#include "platform/physics/PhysicsLimits.h"
#include "platform/physics/PhysicsMath.h"

namespace eng {

void EdgeCollider::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  ShapeChanged();
}

void EdgeCollider::Load(FieldReader& r) {
  Collider::Load(r);
  r.ReadPoints("points", points_, kMaxPhysicsLength);
}

void EdgeCollider::BuildShapes(const Frame& frame, std::vector<Shape>& out) const {
  // Separate two-sided segments: a Box2D chain would be one-sided.
  for (size_t i = 0; i + 1 < points_.size(); ++i) {
    // A bad point costs the segments on both sides of it; the others are still built.
    if (!IsFinite(points_[i]) || !IsFinite(points_[i + 1])) continue;
    // The offset is added in local space, before mapping; the length test uses the mapped points,
    // the ones Box2D receives.
    b2Vec2 a = frame.Map(points_[i] + offset());
    b2Vec2 b = frame.Map(points_[i + 1] + offset());
    if (b2DistanceSquared(a, b) <= b2_linearSlop * b2_linearSlop) continue;  // too short to have a normal
    b2EdgeShape edge;
    edge.SetTwoSided(a, b);
    out.emplace_back(edge);
  }
}

}  // namespace eng
