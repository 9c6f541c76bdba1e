/*
 * Slides an object along local x by interpolating from a remembered start, rewriting only x so
 * that y stays as found.
 */
#include "arena/CloudMove.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"

void CloudMove::Load(eng::FieldReader& f) {
  f.Read("isUI", isUI);
  f.ReadNumber("timeFirst", timeFirst, 0, 600);
}

void CloudMove::OnCreated() {
  // The first drift starts wherever the object was placed, so its speed depends on that distance;
  // later ones start at `end`.
  from_ = transform().localPosition().x;
  duration_ = timeFirst + 10;
}

void CloudMove::OnFrame() {
  float end = isUI ? 1000.0f : 7.0f;
  elapsed_ += engine().time.deltaTime;
  float t = static_cast<float>(std::min(1.0, elapsed_ / duration_));
  eng::Vec2 p = transform().localPosition();
  transform().SetLocalPosition({from_ + (-end - from_) * t, p.y});
  if (t < 1) return;
  ++drifts_;
  elapsed_ = 0;
  from_ = end;
  duration_ = static_cast<float>(engine().random.Range(25, 30));
  transform().SetLocalPosition({end, p.y});
}
