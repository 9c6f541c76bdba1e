#pragma once
#include "platform/physics/Collider.h"

namespace eng {

// Any simple outline; concave ones and ones with more than eight corners become several convex fixtures
// that still act as one collider.
class PolygonCollider : public Collider {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);
  void Load(FieldReader& reader) override;

 protected:
  void BuildShapes(const Frame& frame, std::vector<Shape>& out) const override;

 private:
  std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace eng
