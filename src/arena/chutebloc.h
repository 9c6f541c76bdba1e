#pragma once
#include "platform/core/Component.h"
#include "platform/core/Vec2.h"

// A crumbling block: the first touch of anything starts it shrinking from full size to nothing
// over 7.0592 s (351 steps), then it is gone for the round; later touches change nothing.
class chutebloc : public eng::Component {
 public:
  static constexpr float kLife = 7.0592f;

  eng::Vec2 localScale{1, 1};  // remembered at creation
  float time = 0;              // seconds left; 0 until touched

  void OnCreated() override;
  void OnStep() override;
  void OnContactEnter(const eng::Collision& hit) override;
};
