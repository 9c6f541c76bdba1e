#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class FieldReader;
class Rigidbody;
}  // namespace eng

// Keeps a body part upright: each step it turns back by about 100 x sin(angle / 2) degrees.
class Equilibre : public eng::Component {
 public:
  eng::Ref<eng::Rigidbody> rb2D;
  float revSpeed = 50;
  float stun = 0;  // a start delay: no balancing while at least 1
  float rot = 0;

  void Load(eng::FieldReader& fields) override;
  void OnStep() override;
};
