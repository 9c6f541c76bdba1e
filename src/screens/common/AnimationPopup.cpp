/*
 * Plays a popup's entrance and exit as one or two tween legs along a single axis, picked from a
 * table by kind. The shown_ list records which popups count as up: a show appends to it, and a
 * hide removes the popup at once although the panel stays active until its last leg ends.
 */
#include "screens/common/AnimationPopup.h"

#include <algorithm>
#include <array>

#include "platform/core/GameObject.h"
#include "platform/ui/Tweens.h"

namespace {

enum class Axis { Scale, X, Y };

// Rest is 1 for scale and 0 for positions; bump is where the short leg turns (none for the plain
// slides), hideBump the short first leg of the hide.
struct Motion {
  Axis axis;
  float from;
  bool bumps;
  float showBump;
  float hideBump;
  // For slides this is the side opposite from, so a popup that came in from -2200 leaves towards
  // 2200.
  float to;
};

// Indexed by the numeric value of TypePopup, so the rows must stay in the enum's order.
constexpr std::array<Motion, 9> kMotions{{
    {Axis::Scale, 0, true, 1.1f, 1.1f, 0},
    {Axis::X, -2200, true, 100, -100, 2200},
    {Axis::X, 2200, true, -100, 100, -2200},
    {Axis::Y, 1200, true, -100, 100, -1200},
    {Axis::Y, -1200, true, 100, -100, 1200},
    {Axis::X, -2200, false, 0, 0, 2200},
    {Axis::X, 2200, false, 0, 0, -2200},
    {Axis::Y, 1200, false, 0, 0, -1200},
    {Axis::Y, -1200, false, 0, 0, 1200},
}};

// A value outside the table, including a negative one, which the cast turns into a huge index,
// falls back to the scale row.
const Motion& MotionOf(TypePopup type) {
  size_t i = static_cast<size_t>(type);
  return kMotions[i < kMotions.size() ? i : 0];
}

void Put(eng::GameObject& o, Axis axis, float v) {
  eng::Transform& t = o.transform();
  if (axis == Axis::Scale)
    t.SetLocalScale({v, v});
  else if (axis == Axis::X)
    t.SetLocalPosition({v, 0});
  else
    t.SetLocalPosition({0, v});
}

// A chained leg can be created up front because a tween reads its start value only when it starts
// moving.
eng::Tween Leg(eng::GameObject& o, Axis axis, float to, float seconds) {
  eng::Tweens& tweens = eng::Tweens::Get();
  eng::Tween t = axis == Axis::Scale ? tweens.Scale(o, {to, to}, seconds)
                 : axis == Axis::X   ? tweens.MoveLocalX(o, to, seconds)
                                     : tweens.MoveLocalY(o, to, seconds);
  t.SetRealTime();
  return t;
}

}  // namespace

void AnimationPopup::ShowPopup(eng::GameObject& obj, TypePopup typeShow, float time) {
  if (IsShown(obj)) return;
  // Drops an entry left by a popup that was deactivated elsewhere, so the push below cannot list
  // it twice.
  Forget(obj);
  const Motion& m = MotionOf(typeShow);
  eng::Tweens::Get().Kill(obj);
  // Every kind starts from rest on the other coordinate, so a popup last hidden another way comes in clean.
  obj.transform().SetLocalScale({1, 1});
  obj.transform().SetLocalPosition({0, 0});
  // Placed at its start before activation, so it is never active at its rest position first.
  Put(obj, m.axis, m.from);
  obj.SetActive(true);
  shown_.push_back(&obj);
  // With the second row and default time, x runs from -2200 to 100 in 0.25 s, then back to 0 in
  // 0.1 s.
  float rest = m.axis == Axis::Scale ? 1.0f : 0.0f;
  if (m.bumps)
    Leg(obj, m.axis, m.showBump, time).Then(Leg(obj, m.axis, rest, kTimeExtra));
  else
    Leg(obj, m.axis, rest, time);
}

void AnimationPopup::HidePopup(eng::GameObject& obj, TypePopup typeHide, float time) {
  if (!obj.activeSelf()) return;
  const Motion& m = MotionOf(typeHide);
  // Forgotten before the motion ends, so a show during the hide is accepted.
  Forget(obj);
  eng::Tweens::Get().Kill(obj);
  eng::Ref<eng::GameObject> ref = &obj;
  eng::Tween last = m.bumps ? Leg(obj, m.axis, m.hideBump, kTimeExtra).Then(Leg(obj, m.axis, m.to, time))
                            : Leg(obj, m.axis, m.to, time);
  last.OnComplete([ref] {
    if (ref) ref->SetActive(false);
  });
}

bool AnimationPopup::IsShown(const eng::GameObject& obj) const {
  return std::any_of(shown_.begin(), shown_.end(), [&](const auto& r) { return r.get() == &obj; }) && obj.activeSelf();
}

eng::GameObject* AnimationPopup::TopPopup() const {
  // Newest first, skipping popups that are destroyed or sit under an inactive parent.
  for (auto it = shown_.rbegin(); it != shown_.rend(); ++it)
    if (*it && (*it)->activeInHierarchy()) return it->get();
  return nullptr;
}

void AnimationPopup::Forget(const eng::GameObject& obj) {
  // Also sweeps out references to destroyed popups.
  std::erase_if(shown_, [&](const auto& r) { return !r || r.get() == &obj; });
}

void AnimationPopup::ShowWithBackdrop(eng::GameObject* backdrop, eng::GameObject* content) {
  if (!backdrop || !content || IsShown(*content)) return;
  backdrop->SetActive(true);
  ShowPopup(*content, TypePopup::Scale);
}

void AnimationPopup::HideWithBackdrop(eng::GameObject* backdrop, eng::GameObject* content) {
  if (!backdrop || !content || !backdrop->activeSelf()) return;
  HidePopup(*content, TypePopup::Scale);
  eng::Ref<eng::GameObject> ref = backdrop;
  eng::Ref<eng::GameObject> inner = content;
  eng::Ref<AnimationPopup> self = this;
  // The delay equals the length of the default hide, 0.25 + 0.1 = 0.35 s, and has to change along
  // with it.
  Invoke(
      [ref, inner, self] {
        // Shown again in the meantime: leave it up.
        if (ref && !(inner && self && self->IsShown(*inner))) ref->SetActive(false);
      },
      0.25f + kTimeExtra);
}
