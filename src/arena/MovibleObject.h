#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"

namespace eng {
class Rigidbody;
}

// A stepped mover: rests `timePauseMax` steps, moves along `Moove1` (units a second, in its own
// axes) for `time1Max` steps, along `Moove2` for `time2Max`, and again. Every activation restarts
// the cycle with the rest. A kinematic body is steered, so riders are carried.
class MovibleObject : public eng::Component {
 public:
  eng::Vec2 Moove1, Moove2;
  int time1Max = 50, time2Max = 50, timePauseMax = 50;
  int time1Actual = 0, time2Actual = 0, timePauseActual = 0;
  int state = 3;  // 1 first leg, 2 second leg, 3 pause

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnActivated() override;
  void OnStep() override;

 private:
  void Move(eng::Vec2 velocity);

  eng::Ref<eng::Rigidbody> body_;
};
