#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class SpriteRenderer;
}

// A block that flashes cyan when anything touches it and fades to a dim (0, 0.1, 0.1) in 18 steps.
class blockrepul : public eng::Component {
 public:
  eng::Ref<eng::SpriteRenderer> Bloc;  // own sprite
  float colorIntensity = 0;

  void OnCreated() override;
  void OnStep() override;
  void OnContactEnter(const eng::Collision& hit) override;
};
