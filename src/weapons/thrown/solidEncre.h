#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// A bar the ink leaves behind. Enabled, it is a free plank that folds itself into a square crate
// within a few steps and then shrinks by DimChanger a step down to a side of about 5; disabled, it
// is a fixed steel bar that keeps its shape.
class solidEncre : public eng::Component {
 public:
  static constexpr float kSmallest = 5;

  float xDim = 1, yDim = 1;
  float DimChanger = 0.5f;
  eng::Ref<eng::GameObject> Box, barAcier;  // the crate's look and the steel bar's

  void Load(eng::FieldReader& fields) override;
  void OnStep() override;
};
