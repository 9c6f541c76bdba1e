/*
 * Builds one Box2D polygon from the size, the object's scale and the offset. A new size reaches
 * the fixture through ShapeChanged, which does nothing while the collider has no body.
 */
#include "platform/physics/BoxCollider.h"

#include <box2d/b2_common.h>

#include <cmath>

#include "platform/core/FieldReader.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsLimits.h"
#include "platform/physics/PhysicsMath.h"

namespace eng {

void BoxCollider::SetSize(Vec2 size) {
  if (!IsFinite(size)) return Log::Warn("object '{}': box size must be finite", gameObject().name());
  size_ = size;
  ShapeChanged();
}

void BoxCollider::Load(FieldReader& r) {
  Collider::Load(r);
  r.ReadPoint("size", size_, kMaxPhysicsLength);
}

void BoxCollider::BuildShapes(const Frame& frame, std::vector<Shape>& out) const {
  // A flat box would be degenerate to Box2D; the smallest one it handles stands in.
  float hx = std::max(std::fabs(size_.x * frame.scale.x) * 0.5f, b2_linearSlop);
  // SetAsBox takes half extents, and a mirrored scale counts as positive: size 3 at scale -2 gives
  // 3, size 0 gives b2_linearSlop.
  float hy = std::max(std::fabs(size_.y * frame.scale.y) * 0.5f, b2_linearSlop);
  b2PolygonShape box;
  box.SetAsBox(hx, hy, frame.Map(offset()), frame.Rotation());
  out.emplace_back(box);
}

}  // namespace eng
