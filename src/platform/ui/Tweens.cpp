/*
 * Advances values over time and hands them to setters or callbacks. The creating functions store a
 * record with a begin step, which captures the start value, and an apply step, which receives
 * eased progress; LateFrame runs both and completes the record. Tween handles hold only an id and
 * look the record up on each call. Finishing or killing merely marks a record as done, and the end
 * of LateFrame removes it from the shared list.
 */
#include "platform/ui/Tweens.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/MathUtil.h"

namespace eng {

namespace {
// Slack for rounding in summed frame times: 0.399995 s of a 0.4 s tween counts as finished instead
// of costing one more frame.
constexpr double kTimeEpsilon = 1e-5;
}

Tweens& Tweens::Get() {
  Tweens* t = Engine::Get().GetSystem<Tweens>();
  if (!t) throw std::logic_error("the tween system is not installed (InstallUi)");
  return *t;
}

// begin may be null when the start value is known beforehand. It runs at the first movement, not
// here, so a delayed or chained tween starts from where its target is by then.
Tween Tweens::Add(GameObject& target, float duration, std::function<void()> begin, std::function<void(float)> apply) {
  auto r = std::make_unique<Record>();
  r->id = nextId_++;
  r->target = &target;
  r->duration = duration;
  r->begin = std::move(begin);
  r->apply = std::move(apply);
  // A tween made while tweens advance (a completion starting the next move) first moves next frame.
  long long frame = Engine::Get().time.frameCount;
  r->firstFrame = updating_ ? frame + 1 : frame;
  tweens_.push_back(std::move(r));
  // r is empty after the move, so the id is read from the list.
  return Tween(this, tweens_.back()->id);
}

// begin writes the start value and apply reads it, so both lambdas share it through a pointer. A
// shared_ptr is needed because std::function requires copyable captures.
Tween Tweens::Move(GameObject& target, Vec2 worldTo, float duration) {
  auto from = std::make_shared<Vec2>();
  Ref<GameObject> o = &target;
  return Add(
      target, duration, [o, from] { *from = o->transform().Position(); },
      [o, from, worldTo](float e) { o->transform().SetPosition(Vec2::Lerp(*from, worldTo, e)); });
}

Tween Tweens::MoveLocal(GameObject& target, Vec2 to, float duration) {
  auto from = std::make_shared<Vec2>();
  Ref<GameObject> o = &target;
  return Add(
      target, duration, [o, from] { *from = o->transform().localPosition(); },
      [o, from, to](float e) { o->transform().SetLocalPosition(Vec2::Lerp(*from, to, e)); });
}

// Only x is written and the current y is read back on each step, so a MoveLocalY on the same
// object can run alongside.
Tween Tweens::MoveLocalX(GameObject& target, float to, float duration) {
  auto from = std::make_shared<float>();
  Ref<GameObject> o = &target;
  return Add(
      target, duration, [o, from] { *from = o->transform().localPosition().x; },
      [o, from, to](float e) {
        Vec2 p = o->transform().localPosition();
        o->transform().SetLocalPosition({Lerp(*from, to, e), p.y});
      });
}

Tween Tweens::MoveLocalY(GameObject& target, float to, float duration) {
  auto from = std::make_shared<float>();
  Ref<GameObject> o = &target;
  return Add(
      target, duration, [o, from] { *from = o->transform().localPosition().y; },
      [o, from, to](float e) {
        Vec2 p = o->transform().localPosition();
        o->transform().SetLocalPosition({p.x, Lerp(*from, to, e)});
      });
}

Tween Tweens::Scale(GameObject& target, Vec2 to, float duration) {
  auto from = std::make_shared<Vec2>();
  Ref<GameObject> o = &target;
  return Add(
      target, duration, [o, from] { *from = o->transform().localScale(); },
      [o, from, to](float e) { o->transform().SetLocalScale(Vec2::Lerp(*from, to, e)); });
}

// The target receives no value itself; it ties the tween to an object, so that killing that
// object's tweens or losing the object ends the callbacks. From 10 to 20, an eased 0.25 reports
// 12.5.
Tween Tweens::Value(GameObject& target, float from, float to, float duration, std::function<void(float)> onUpdate) {
  return Add(target, duration, nullptr,
             [from, to, onUpdate = std::move(onUpdate)](float e) { onUpdate(Lerp(from, to, e)); });
}

Tween Tweens::ColorTo(GameObject& target, Color from, Color to, float duration, std::function<void(Color)> onUpdate) {
  return Add(target, duration, nullptr,
             [from, to, onUpdate = std::move(onUpdate)](float e) { onUpdate(Color::Lerp(from, to, e)); });
}

// Skips done records still in the list, so a handle goes dead at completion and not only at the
// clean-up.
Tweens::Record* Tweens::Find(int id) const {
  for (auto& r : tweens_)
    if (r->id == id && !r->done) return r.get();
  return nullptr;
}

// Marks the record before going on to its followers, so tweens chained in a ring cannot recurse
// forever. Completion callbacks do not run. The record stays in the list because LateFrame may be
// walking it.
void Tweens::KillRecord(Record& r) {
  if (r.done) return;
  r.done = true;
  for (int n : r.next)
    if (Record* follower = Find(n)) KillRecord(*follower);
}

// Tweens chained after the target's own stop as well, even if they move other objects.
void Tweens::Kill(GameObject& target) {
  for (auto& r : tweens_)
    if (r->target == &target) KillRecord(*r);
}

// Delayed and waiting tweens count too.
bool Tweens::IsTweening(const GameObject& target) const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [&](const auto& r) { return !r->done && r->target.get() == &target; });
}

// Followers begin on the next frame. Their elapsed time stood still while waiting, so their own
// delay counts from here.
void Tweens::Release(Record& r) {
  long long frame = Engine::Get().time.frameCount;
  for (int n : r.next)
    if (Record* follower = Find(n)) {
      follower->waiting = false;
      follower->firstFrame = frame + 1;
    }
}

void Tweens::LateFrame() {
  const Time& time = Engine::Get().time;
  updating_ = true;
  // Callbacks may add tweens; only the ones present now advance this frame.
  size_t n = tweens_.size();
  // Walks by index because a callback's Add may reallocate the list. r stays valid through that,
  // as the records are separately allocated.
  for (size_t i = 0; i < n; ++i) {
    Record& r = *tweens_[i];
    if (r.done || r.waiting || r.firstFrame > time.frameCount) continue;
    if (!r.target) {
      KillRecord(r);
      continue;
    }
    r.elapsed += r.realTime ? time.unscaledDeltaTime : time.deltaTime;
    // Time since the delay ended. With delay 0.2 and duration 0.4, elapsed 0.3 gives progress 0.25
    // and the tween ends at 0.6.
    double moving = r.elapsed - r.delay;
    if (moving < -kTimeEpsilon) continue;
    if (!r.started) {
      r.started = true;
      if (r.begin) r.begin();
    }
    // The end gives exactly 1, and a duration of 0 takes this branch at once without dividing.
    float p = moving >= r.duration - kTimeEpsilon ? 1.0f : Clamp01(static_cast<float>(moving / r.duration));
    r.apply(Ease(r.easing, p));
    if (p < 1 || r.done) continue;  // the update callback may have killed it
    // Set before the callback, so the callback already sees this tween as not running and a Kill
    // on it has no effect.
    r.done = true;
    if (r.onComplete) {
      auto done = std::move(r.onComplete);
      done();
    }
    // Comes after the callback, so followers that it killed are not started.
    Release(*tweens_[i]);
  }
  updating_ = false;
  std::erase_if(tweens_, [](const auto& r) { return r->done; });
}

// Handle ---------------------------------------------------------------------

Tween& Tween::SetEase(Easing easing) {
  if (auto* r = tweens_ ? tweens_->Find(id_) : nullptr) r->easing = easing;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (auto* r = tweens_ ? tweens_->Find(id_) : nullptr) r->delay = seconds;
  return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
  if (auto* r = tweens_ ? tweens_->Find(id_) : nullptr) r->realTime = realTime;
  return *this;
}

// Replaces a callback set earlier; there is one per tween.
Tween& Tween::OnComplete(std::function<void()> done) {
  if (auto* r = tweens_ ? tweens_->Find(id_) : nullptr) r->onComplete = std::move(done);
  return *this;
}

Tween Tween::Then(Tween next) {
  Tweens::Record* r = tweens_ ? tweens_->Find(id_) : nullptr;
  Tweens::Record* n = next.tweens_ ? next.tweens_->Find(next.id_) : nullptr;
  // Chaining a tween to itself would leave it waiting forever. If this tween is already over, next
  // is not held back and runs on its own schedule. Several followers may be added and are released
  // together.
  if (r && n && n != r) {
    n->waiting = true;
    r->next.push_back(n->id);
  }
  return next;
}

void Tween::Kill() {
  if (auto* r = tweens_ ? tweens_->Find(id_) : nullptr) tweens_->KillRecord(*r);
}

// Also true while the tween is delayed or waits for another.
bool Tween::running() const {
  return tweens_ && tweens_->Find(id_);
}

}  // namespace eng
