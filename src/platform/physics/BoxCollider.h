/*
 * Declares a rectangle collider centred on its offset; size is the full width and height before
 * scaling.
 */
#pragma once
#include "platform/physics/Collider.h"

namespace eng {

class BoxCollider : public Collider {
 public:
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);
  void Load(FieldReader& reader) override;

 protected:
  void BuildShapes(const Frame& frame, std::vector<Shape>& out) const override;

 private:
  Vec2 size_{1, 1};
};

}  // namespace eng
