#pragma once
#include "platform/core/Component.h"

// A ground jet that climbs out of the ground: during its first 200 steps, every step in which its
// overlap zone still touches ground ("sol" or "rebond") it rises by 0.5. So it can be set into the
// ground anywhere and comes to stand on top of it.
class PropulseurPosition : public eng::Component {
 public:
  static constexpr int kClimbSteps = 200;
  static constexpr float kRise = 0.5f;

  int time = kClimbSteps;

  void OnCreated() override;
  void OnStep() override;
  void OnTriggerEnter(const eng::Collision& hit) override;
  void OnTriggerExit(const eng::Collision& hit) override;

 private:
  int grounds_ = 0;  // ground colliders overlapping its zone
};
