#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class Rigidbody;
}

// Rising ground: a second after it is made, and every two seconds after that, it rises a whole
// 10 to 19 units above the height it was made at over `time` seconds, then sinks back over as
// long. The units are its parent's, so a parent squeezed along y makes a low piston of it. A
// kinematic body is steered to each step's height, so whatever stands on it is lifted.
class GroundRung : public eng::Component {
 public:
  float distance = 0;   // this rise, drawn at each one
  float time = 1;       // seconds up, and as many down
  float positionY = 0;  // local y it rests at, remembered when made

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnStep() override;

  int rises() const { return rises_; }

 private:
  void Rung();
  void StartLeg(float from, float to);

  eng::Ref<eng::Rigidbody> body_;
  float from_ = 0, to_ = 0;
  double elapsed_ = 0;
  bool moving_ = false, rising_ = false;
  int rises_ = 0;
};
