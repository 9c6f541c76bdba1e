/*
 * Moves ground up and down in two legs: a repeating timer starts the rise, and OnStep carries it
 * out and chains the descent.
 */
#include "arena/GroundRung.h"

#include <algorithm>

#include "arena/HazardSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

void GroundRung::Load(eng::FieldReader& f) {
  // A zero time would throw whoever stands on it up by the whole rise in one step.
  f.ReadNumber("time", time, 0.02f, 600);
}

void GroundRung::OnCreated() {
  body_ = gameObject().GetComponent<eng::Rigidbody>();
  positionY = transform().localPosition().y;
  InvokeRepeating([this] { Rung(); }, 1, 2);
}

void GroundRung::Rung() {
  distance = static_cast<float>(engine().random.Range(10, 20));
  ++rises_;
  rising_ = true;
  // Starts from the current height, since a `time` above 1 makes the round trip outlast the
  // two-second period and the timer then fires in mid-move. The target is measured from the
  // resting height, so interrupted rises don't add up.
  StartLeg(transform().localPosition().y, positionY + distance);
}

void GroundRung::StartLeg(float from, float to) {
  from_ = from;
  to_ = to;
  elapsed_ = 0;
  moving_ = true;
}

void GroundRung::OnStep() {
  if (!moving_) return;
  elapsed_ += engine().time.stepDeltaTime;
  float t = static_cast<float>(std::min(1.0, elapsed_ / time));
  eng::Vec2 local = transform().localPosition();
  local.y = from_ + (to_ - from_) * t;
  MoveLocal(transform(), body_.get(), local);
  if (t < 1) return;
  if (rising_) {
    rising_ = false;
    StartLeg(to_, positionY);
  } else {
    moving_ = false;
  }
}
