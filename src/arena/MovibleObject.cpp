/*
 * Runs a three-state cycle counted in physics steps: pause, first leg, second leg. Each state
 * refills the next one's counter as it hands over, and Move applies the leg's velocity for one
 * step.
 */
#include "arena/MovibleObject.h"

#include "arena/HazardSupport.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

void MovibleObject::Load(eng::FieldReader& f) {
  f.ReadPoint("Moove1", Moove1, 100);
  f.ReadPoint("Moove2", Moove2, 100);
  ReadWhole(f, "time1Max", time1Max, 1, 100000);
  ReadWhole(f, "time2Max", time2Max, 1, 100000);
  ReadWhole(f, "timePauseMax", timePauseMax, 0, 100000);
}

void MovibleObject::OnCreated() {
  body_ = gameObject().GetComponent<eng::Rigidbody>();
}

void MovibleObject::OnActivated() {
  state = 3;
  timePauseActual = timePauseMax;
  time1Actual = time1Max;
  time2Actual = time2Max;
}

void MovibleObject::OnStep() {
  switch (state) {
    case 1:
      // Counted down before the test, so the leg moves exactly `time1Max` times: 50 steps at 2
      // units a second cover 2 units.
      time1Actual -= 1;
      Move(Moove1);
      if (time1Actual <= 0) {
        state = 2;
        time2Actual = time2Max;
      }
      break;
    case 2:
      time2Actual -= 1;
      Move(Moove2);
      if (time2Actual <= 0) {
        state = 3;
        timePauseActual = timePauseMax;
      }
      break;
    default:
      timePauseActual -= 1;
      // The step that ends the pause doesn't move, so a `timePauseMax` of 0 still rests one step,
      // just as 1 does.
      if (timePauseActual <= 0) {
        state = 1;
        time1Actual = time1Max;
      }
  }
}

void MovibleObject::Move(eng::Vec2 velocity) {
  eng::Vec2 to = transform().Position() + transform().TransformDirection(velocity * 0.02f);
  if (body_ && body_->bodyType() == eng::RigidbodyType::Kinematic)
    body_->MovePosition(to);
  else
    transform().SetPosition(to);
}
