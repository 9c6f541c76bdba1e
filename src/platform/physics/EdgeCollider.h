#pragma once
#include "platform/physics/Collider.h"

namespace eng {

// A chain of two-sided segments through the points. Edges have no area: they add no mass, never
// contain a point and do not collide with other edges.
class EdgeCollider : public Collider {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);
  void Load(FieldReader& reader) override;

 protected:
  void BuildShapes(const Frame& frame, std::vector<Shape>& out) const override;

 private:
  std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace eng
