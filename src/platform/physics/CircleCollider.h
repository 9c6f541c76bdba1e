#pragma once
#include "platform/physics/Collider.h"

namespace eng {

// A radius of zero or less becomes a tiny positive one: Box2D cannot weigh or collide a point.
class CircleCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);
  void Load(FieldReader& reader) override;

 protected:
  void BuildShapes(const Frame& frame, std::vector<Shape>& out) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace eng
