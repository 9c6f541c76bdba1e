#include "arena/BlockMove.h"

#include <algorithm>

#include "arena/HazardSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace {
constexpr float kTrackReach = 200;  // track ends beyond this lie outside every arena
}

void BlockMove::Load(eng::FieldReader& f) {
  if (const nlohmann::json* t = f.Raw("typeMove")) {
    if (*t == "UpDown" || *t == 0)
      type = TypeMove::UpDown;
    else if (*t == "LeftRight" || *t == 1)
      type = TypeMove::LeftRight;
    else
      f.Fail("typeMove", "expected UpDown or LeftRight, not " + t->dump());
  }
  f.ReadNumber("pos1", pos1, -kTrackReach, kTrackReach);
  f.ReadNumber("pos2", pos2, -kTrackReach, kTrackReach);
  // A zero time would jump the platform (and whoever stands on it) across the track in one step.
  f.ReadNumber("firstTime", firstTime, 0.02f, 600);
  f.ReadNumber("loopTime", loopTime, 0.02f, 600);
}

void BlockMove::OnCreated() {
  body_ = gameObject().GetComponent<eng::Rigidbody>();
  from_ = Along();
  to_ = pos1;
  duration_ = firstTime;
}

float BlockMove::Along() const {
  eng::Vec2 p = transform().localPosition();
  return type == TypeMove::LeftRight ? p.x : p.y;
}

void BlockMove::OnStep() {
  elapsed_ += engine().time.stepDeltaTime;
  float t = static_cast<float>(std::min(1.0, elapsed_ / duration_));
  Place(from_ + (to_ - from_) * t);
  if (t < 1) return;
  // The leg is done: the next runs between the ends over loopTime, carrying the overshoot along.
  elapsed_ -= duration_;
  ++legs_;
  from_ = to_;
  to_ = legs_ % 2 == 1 ? pos2 : pos1;
  duration_ = loopTime;
}

void BlockMove::Place(float coordinate) {
  eng::Vec2 local = transform().localPosition();
  (type == TypeMove::LeftRight ? local.x : local.y) = coordinate;
  MoveLocal(transform(), body_.get(), local);
}
