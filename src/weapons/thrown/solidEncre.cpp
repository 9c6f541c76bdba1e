/*
 * Reshapes a bar through its local scale, first evening out the sides and then shrinking the
 * square.
 */
#include "weapons/thrown/solidEncre.h"

#include <cmath>

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

void solidEncre::Load(eng::FieldReader& fields) {
  fields.ReadNumber("DimChanger", DimChanger, 0.01f, 100);
  fields.ReadObject("Box", Box);
  fields.ReadObject("barAcier", barAcier);
  if (!Box) fields.Fail("Box", "expected the crate's look");
  if (!barAcier) fields.Fail("barAcier", "expected the steel bar's look");
}

void solidEncre::OnStep() {
  eng::Vec2 s = transform().localScale();
  float d = std::abs(s.x - s.y);
  // A scale of (9, 1) differs by 8, so 2 moves across and gives (7, 3); the sum stays 10 while the
  // gap halves each step.
  if (std::abs(std::abs(s.x) - std::abs(s.y)) > 0.1f) {
    // The longer side gives a quarter of the difference to the shorter.
    xDim = s.x > s.y ? s.x - d / 4 : s.x + d / 4;
    yDim = s.y > s.x ? s.y - d / 4 : s.y + d / 4;
  } else if (xDim > kSmallest) {
    // A crate already at 5 or less keeps its size; a larger one may end up to one DimChanger below
    // 5.
    xDim -= DimChanger;
    yDim = xDim;
  }
  transform().SetLocalScale({xDim, yDim});
}
