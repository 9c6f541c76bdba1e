/*
 * Passes a component's requests on to its owner object and the engine, which keeps the timers and
 * routines. Enabling runs hooks at once only on a created component whose object is awake and
 * active.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace eng {

// Ids count up from 0, so the engine can index its per-class lists by them.
uint32_t Component::NextClassId() {
  static uint32_t next = 0;
  return next++;
}

Transform& Component::transform() const {
  return owner_->transform();
}
Engine& Component::engine() const {
  return owner_->engine();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled || destroyed_) return;
  enabled_ = enabled;
  // Here only the flag changes; Awaken reads it once the object becomes active.
  if (!created_ || !owner_->awake_ || !owner_->activeInHierarchy()) return;
  if (enabled)
    owner_->engine().ActivateComponent(*this);
  else
    owner_->engine().DeactivateComponent(*this);
}

int Component::Invoke(std::function<void()> fn, float delaySeconds) {
  return engine().AddTimer(*this, std::move(fn), delaySeconds, -1);
}

int Component::InvokeRepeating(std::function<void()> fn, float firstDelay, float interval) {
  // A negative interval marks a one-shot timer, so zero or less becomes one fixed step.
  return engine().AddTimer(*this, std::move(fn), firstDelay, interval > 0 ? interval : Time::kFixedStep);
}

void Component::CancelInvoke(int id) {
  for (auto& t : engine().timers_)
    if (t->id == id) t->cancelled = true;
  engine().timersCancelled_ = true;
}

void Component::CancelInvokes() {
  engine().CancelTimersOf(*this);
}

int Component::StartRoutine(Routine routine) {
  return engine().AddRoutine(*this, std::move(routine));
}

void Component::StopRoutine(int id) {
  for (auto& r : engine().routines_)
    if (r->id == id) r->dead = true;
}

void Component::StopAllRoutines() {
  engine().EndRoutinesOf(*this);
}

}  // namespace eng
