#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class UiImage;
}

// A gleam that sweeps across the element beside it, then again a second later: a slanted light
// band, width of the element's width wide, crossing it in shiningTime seconds and brightest midway.
class Shining : public eng::Component {
 public:
  float width = 0.2f;
  float shiningTime = 1;

  void Load(eng::FieldReader& fields) override;
  void OnActivated() override;

 private:
  eng::Routine Sweep();
  eng::Ref<eng::UiImage> band_;
};
