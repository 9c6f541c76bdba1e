/*
 * Plays one controller state at a time and writes its tracks onto game objects. Play picks the
 * clip, resolves each track's target once and shows the pose at time 0; each frame Advance moves
 * the time, samples the pose, then fires events and the end callback. Posing and callbacks can
 * re-enter Play, so playCount_ is compared around them and the older pass stops once it has
 * changed.
 */
#include "platform/ui/Animator.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiGraphic.h"

namespace eng {

void Animator::Load(FieldReader& reader) {
  std::string path;
  if (reader.Read("controller", path)) SetController(AnimatorController::Get(path));
  if (const nlohmann::json* states = reader.Raw("states")) {
    // Wrapped in the shape of a content file, so one parser checks both forms.
    nlohmann::json data{{"states", *states}};
    if (const nlohmann::json* def = reader.Raw("default")) data["default"] = *def;
    try {
      // Read after "controller", so inline states win when both are given.
      SetController(std::make_shared<AnimatorController>(AnimatorController::Parse(data, "inline states")));
    } catch (const ContentError& e) {
      reader.Fail("states", e.what());
    }
  }
  // Checked last, once the controller from either source is in place.
  if (reader.Read("state", initialState_) && (!controller_ || !controller_->Find(initialState_)))
    reader.Fail("state", "one of the controller's states");
  reader.Read("unscaledTime", unscaledTime);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  // clip_ points into the old controller's map, which may go away with its last owner, so it must
  // not outlive the switch. Nothing plays again until Play or the next activation.
  clip_ = nullptr;
  state_.clear();
  targets_.clear();
}

bool Animator::HasState(const std::string& state) const {
  return controller_ && controller_->Find(state);
}

bool Animator::Play(const std::string& state) {
  const AnimationClip* clip = controller_ ? controller_->Find(state) : nullptr;
  if (!clip) {
    Log::Warn("animator on '{}' has no state '{}'", gameObject().name(), state);
    return false;
  }
  clip_ = clip;
  state_ = state;
  time_ = 0;
  ended_ = false;
  // Raised before Sample, so that an outer Sample or Advance notices a Play made from inside it.
  ++playCount_;
  targets_.clear();
  for (const AnimationTrack& track : clip->tracks) {
    GameObject* target = track.target.empty() ? &gameObject() : gameObject().FindChild(track.target);
    if (!target) Log::Warn("animator on '{}', state '{}': no object '{}'", gameObject().name(), state, track.target);
    // A missing target still takes a slot, because Sample pairs targets_ with tracks by index.
    targets_.emplace_back(target);
  }
  Sample(0);
  return true;
}

float Animator::normalizedTime() const {
  if (!clip_) return 0;
  // A looping clip of 0.5 s that has run 0.75 s gives 1.5; a clip without duration counts as
  // complete.
  return clip_->duration > 0 ? static_cast<float>(time_ / clip_->duration) : 1.0f;
}

void Animator::OnActivated() {
  // A clip that is already set is kept, so activating the object again continues its state instead
  // of restarting it.
  if (clip_ || !controller_) return;
  const std::string& first = initialState_.empty() ? controller_->defaultState : initialState_;
  if (!first.empty()) Play(first);
}

void Animator::OnFrame() {
  const Time& t = engine().time;
  Advance(unscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

void Animator::Advance(float seconds) {
  if (!clip_ || ended_ || seconds <= 0) return;
  int play = playCount_;
  float from = static_cast<float>(time_);
  float d = clip_->duration;
  time_ += seconds;
  // The tolerance absorbs rounding in the summed steps: 0.499995 s already ends a 0.5 s clip. Time
  // is then set to the exact duration, so the final pose is the one sampled.
  bool reachedEnd = !clip_->loop && time_ >= d - 1e-5;
  if (reachedEnd) time_ = d;
  ended_ = reachedEnd;
  float now = static_cast<float>(time_);
  // Only the sampled time wraps. time_ keeps growing in a loop, which FireEvents needs to tell the
  // loops apart.
  Sample(clip_->loop ? std::fmod(now, d) : now);
  if (play != playCount_) return;
  FireEvents(from, now, reachedEnd);
  if (reachedEnd && play == playCount_ && onStateEnd) onStateEnd(state_);
}

void Animator::FireEvents(float from, float to, bool includeEnd) {
  if (!onEvent || clip_->events.empty()) return;
  int play = playCount_;
  const AnimationClip* clip = clip_;
  // Copied because a handler that calls Play overwrites state_ while its argument is still in use.
  std::string state = state_;
  float d = clip->duration;
  // Looping states meet each event once per loop that the interval covers.
  long first = clip->loop ? static_cast<long>(std::floor(from / d)) : 0;
  long last = clip->loop ? static_cast<long>(std::floor(to / d)) : 0;
  for (long k = first; k <= last; ++k)
    for (const AnimationClip::Event& e : clip->events) {
      // With a 0.5 s loop and a step from 0.4 to 0.6, k runs over 0 and 1, and an event at 0.05
      // fires as 0.55.
      float at = e.time + k * d;
      // The upper bound is left out so an event exactly between two steps fires once, in the later
      // one. A clip that ends has no later step, so its end is included.
      if (at >= from && (at < to || (includeEnd && at <= to))) {
        onEvent(state, e.name);
        if (play != playCount_) return;  // the handler played another state
      }
    }
}

void Animator::Sample(float time) {
  int play = playCount_;
  // Activating an object runs its hooks, which may play another state on us: stop then.
  for (size_t i = 0; play == playCount_ && i < clip_->tracks.size(); ++i) {
    GameObject* target = targets_[i].get();
    if (!target) continue;
    const AnimationTrack& track = clip_->tracks[i];
    std::array<float, 4> v = track.Sample(time);
    Transform& t = target->transform();
    switch (track.property) {
      case AnimationTrack::Property::Position:
        t.SetLocalPosition({v[0], v[1]});
        break;
      case AnimationTrack::Property::Scale:
        t.SetLocalScale({v[0], v[1]});
        break;
      case AnimationTrack::Property::Rotation:
        t.SetLocalRotation(v[0]);
        break;
      case AnimationTrack::Property::Color:
        for (UiGraphic* g : target->GetComponents<UiGraphic>()) g->color = {v[0], v[1], v[2], v[3]};
        for (SpriteRenderer* s : target->GetComponents<SpriteRenderer>()) s->color = {v[0], v[1], v[2], v[3]};
        break;
      case AnimationTrack::Property::Alpha:
        for (UiGraphic* g : target->GetComponents<UiGraphic>()) g->color.a = v[0];
        for (SpriteRenderer* s : target->GetComponents<SpriteRenderer>()) s->color.a = v[0];
        break;
      case AnimationTrack::Property::Active:
        target->SetActive(v[0] > 0.5f);
        break;
    }
  }
}

}  // namespace eng
