/*
 * Turns key, d-pad and stick input into a focus that jumps between on-screen buttons, and draws a
 * ring around the focused one. Each frame OnFrame reads at most one direction, lets Move choose a
 * new button or PressFocused click the current one, and then has PlaceRing fit the ring to
 * wherever that button now is. The focus and the ring's visibility are separate state, so a hidden
 * ring can come back on the button it left. The topmost popup limits both which buttons Move may
 * choose and whether the ring is shown.
 */
#include "screens/common/FocusNavigator.h"

#include <cmath>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/UiRect.h"
#include "screens/common/AnimationPopup.h"
#include "screens/common/ScreenNames.h"

namespace {

constexpr float kEdge = 6;  // ring thickness, canvas units
constexpr float kMargin = 10;
const eng::Color kRingColor = eng::Color::Hex(0xFFD34D);

struct ScreenBox {
  eng::Vec2 min, max;
  eng::Vec2 Centre() const { return {(min.x + max.x) / 2, (min.y + max.y) / 2}; }
};

// The button's bounds in screen pixels, or nothing when it has no rect or a corner cannot be
// projected. The corners are sorted again because the projection may swap which one has the
// smaller x or y.
std::optional<ScreenBox> BoxOf(eng::Button& b) {
  auto* rect = b.gameObject().GetComponent<eng::UiRect>();
  if (!rect) return std::nullopt;
  eng::UiFrame f = rect->Frame();
  auto a = rect->LocalToScreen(f.Min());
  auto c = rect->LocalToScreen(f.Max());
  if (!a || !c) return std::nullopt;
  return ScreenBox{{std::fmin(a->x, c->x), std::fmin(a->y, c->y)}, {std::fmax(a->x, c->x), std::fmax(a->y, c->y)}};
}

// An object counts as inside itself, so a popup whose root is a button still qualifies.
bool Inside(const eng::GameObject& o, const eng::GameObject* root) {
  for (const eng::GameObject* p = &o; p; p = p->parent())
    if (p == root) return true;
  return false;
}

bool AdOnScreen(eng::Engine& e) {
  eng::GameObject* ad = e.Find("House Ad");
  return ad && ad->activeInHierarchy();
}

}  // namespace

void FocusNavigator::OnCreated() {
  eng::Engine& e = engine();
  eng::GameObject* ring = e.CreateObject("Focus Ring", &gameObject());
  ring->AddComponent<eng::UiRect>();
  for (size_t i = 0; i < edges_.size(); ++i) {
    eng::GameObject* edge = e.CreateObject("Focus Edge", ring);
    edge->AddComponent<eng::UiRect>();
    auto* panel = edge->AddComponent<eng::Panel>();
    panel->color = kRingColor;
    panel->cornerRadius = kEdge / 2;
    // The ring lies over the focused button, so its edges must not catch the clicks meant for that
    // button.
    panel->raycastTarget = false;
    edges_[i] = panel;
  }
  ring->SetActive(false);
  ring_ = ring;
  candidates_.reserve(64);
}

bool FocusNavigator::Navigable() const {
  eng::Engine& e = engine();
  // During a round the popup is asked first: looking for the ad walks every object by name, and
  // did so every frame of the fight.
  if (e.activeSceneName() == scenes::kGamePlay && !AnimationPopup::Instance()->TopPopup()) return false;
  return !AdOnScreen(e);
}

// Rebuilds the list of buttons the focus may go to: active, interactable, on a canvas and, while a
// popup is up, within it. The raw pointers are used only within the same Move call, since a button
// may be destroyed later.
void FocusNavigator::Collect() {
  candidates_.clear();
  eng::GameObject* top = AnimationPopup::Instance()->TopPopup();
  for (const auto& o : engine().objects()) {
    if (o->destroyed() || !o->activeInHierarchy()) continue;
    auto* b = o->GetComponent<eng::Button>();
    if (!b || !b->isActiveAndEnabled() || !b->interactable) continue;
    if (top && !Inside(*o, top)) continue;
    if (!o->GetComponent<eng::UiRect>() || !o->GetComponentInParent<eng::Canvas>()) continue;
    candidates_.push_back(b);
  }
}

bool FocusNavigator::Move(eng::Vec2 dir) {
  Collect();
  if (candidates_.empty()) return false;
  eng::Button* current = focused_.get();
  bool currentValid = false;
  // The focused button may have been disabled, or covered by a popup, since the last key; then
  // Move starts over instead of measuring from it.
  for (eng::Button* b : candidates_) currentValid = currentValid || b == current;
  if (!currentValid) {
    // The first key only shows the focus, on the button nearest the top left.
    eng::Button* best = nullptr;
    float bestScore = 0;
    for (eng::Button* b : candidates_)
      if (auto box = BoxOf(*b)) {
        // Height counts double, so a button at (400, 100) scores 600 and beats one at (50, 300),
        // which scores 650.
        float score = box->Centre().y * 2 + box->Centre().x;
        if (!best || score < bestScore) best = b, bestScore = score;
      }
    focused_ = best;
    return best != nullptr;
  }
  auto from = BoxOf(*current);
  if (!from) return false;
  eng::Button* best = nullptr;
  float bestScore = 0;
  for (eng::Button* b : candidates_) {
    if (b == current) continue;
    auto box = BoxOf(*b);
    if (!box) continue;
    eng::Vec2 d = box->Centre() - from->Centre();
    // The offset is split into the distance along the direction and the distance to its side.
    // Going right, a button at offset (100, 20) has 100 along and 20 across and scores 140; one at
    // (90, 60) scores 210 and loses although it is less far to the right. One at (20, 60) is
    // dropped, since 60 is more than 2.5 times 20.
    float along = d.x * dir.x + d.y * dir.y;
    // Drops buttons behind the current one or level with it, which would otherwise win with a tiny
    // or negative score.
    if (along <= 1) continue;
    float across = std::fabs(d.x * dir.y - d.y * dir.x);
    if (across > along * 2.5f) continue;  // well off to the side: not "that way"
    float score = along + across * 2;
    if (!best || score < bestScore) best = b, bestScore = score;
  }
  if (best) focused_ = best;
  return best != nullptr;
}

// Clicks through the button's own handler with a blank event, after testing again that it can be
// used, because it may have changed since it got the focus.
void FocusNavigator::PressFocused() {
  if (eng::Button* b = focused_.get())
    if (b->interactable && b->isActiveAndEnabled()) b->OnPointerClick(eng::PointerEvent{});
}

void FocusNavigator::OnFrame() {
  eng::Input* in = eng::Input::Get();
  if (!in) return;
  // Done before the Navigable test, so a touch hides the ring even while the focus is out of use.
  if (!in->touches().empty()) visible_ = false;
  if (!Navigable()) {
    if (ring_ && ring_->activeSelf()) ring_->SetActive(false);
    // A stick still pushed when navigation comes back counts as a new push.
    stickHeld_ = false;
    return;
  }
  eng::Vec2 dir;
  // A later hit overwrites an earlier one, so with left and down pressed in the same frame the
  // focus goes down; it never moves diagonally.
  auto key = [&](const char* k, const char* pad, eng::Vec2 d) {
    bool hit = in->KeyPressed(k);
    for (int p = 0; p < in->GamepadCount(); ++p) hit = hit || in->GamepadButtonPressed(p, pad);
    if (hit) dir = d;
  };
  key("left", "dpleft", {-1, 0});
  key("right", "dpright", {1, 0});
  key("up", "dpup", {0, -1});
  key("down", "dpdown", {0, 1});
  eng::Vec2 stick = in->GamepadCount() > 0 ? in->GamepadStick(0, 0) : eng::Vec2{};
  float len = std::sqrt(stick.x * stick.x + stick.y * stick.y);
  if (len > kStickThreshold && !stickHeld_) {
    // Sticks read y up; the screen's y runs down.
    dir = std::fabs(stick.x) > std::fabs(stick.y) ? eng::Vec2{stick.x > 0 ? 1.0f : -1.0f, 0}
                                                  : eng::Vec2{0, stick.y > 0 ? -1.0f : 1.0f};
  }
  // The flag stays set until the stick falls to 0.42 (0.6 * 0.7) or below, so a stick trembling
  // around 0.6 does not send the focus on again and again.
  stickHeld_ = len > kStickThreshold * 0.7f;

  bool press = in->KeyPressed("return") || in->KeyPressed("keypad enter");
  for (int p = 0; p < in->GamepadCount(); ++p) press = press || in->GamepadButtonPressed(p, "a");
  if (dir.x != 0 || dir.y != 0) {
    // When the ring is hidden but a button is still remembered, the first key only brings the ring
    // back and does not move it.
    if (visible_ || !focused_) Move(dir);
    visible_ = true;
  } else if (press && visible_) {
    PressFocused();
  }
  PlaceRing();
}

// Tests the focused button afresh each frame, because it can move, be disabled or be covered by a
// popup without any key being pressed. The ring is hidden in those last two cases, but visible_ is
// kept, so it returns once the button is usable again.
void FocusNavigator::PlaceRing() {
  if (!ring_) return;
  eng::Button* b = focused_.get();
  bool show = visible_ && b && b->isActiveAndEnabled() && b->interactable;
  if (show) {
    eng::GameObject* top = AnimationPopup::Instance()->TopPopup();
    show = !top || Inside(b->gameObject(), top);
  }
  auto box = show ? BoxOf(*b) : std::nullopt;
  auto* canvas = gameObject().GetComponent<eng::Canvas>();
  if (!box || !canvas) {
    if (ring_->activeSelf()) ring_->SetActive(false);
    return;
  }
  if (!ring_->activeSelf()) ring_->SetActive(true);
  eng::Vec2 a = canvas->ScreenToCanvas(box->min), c = canvas->ScreenToCanvas(box->max);
  eng::Vec2 centre{(a.x + c.x) / 2, (a.y + c.y) / 2};
  // The margin is added on both sides: a button of 100 by 40 canvas units gets a ring of 120 by
  // 60.
  eng::Vec2 size{std::fabs(c.x - a.x) + 2 * kMargin, std::fabs(c.y - a.y) + 2 * kMargin};
  ring_->GetComponent<eng::UiRect>()->SetAnchoredPosition(centre);
  ring_->GetComponent<eng::UiRect>()->SetSize(size);
  // Entry i of both arrays describes edge i: the first two are the horizontal bars, the last two
  // the vertical ones, each centred on the ring's outline.
  const eng::Vec2 pos[4] = {{0, size.y / 2}, {0, -size.y / 2}, {-size.x / 2, 0}, {size.x / 2, 0}};
  const eng::Vec2 dims[4] = {{size.x, kEdge}, {size.x, kEdge}, {kEdge, size.y}, {kEdge, size.y}};
  for (size_t i = 0; i < edges_.size(); ++i)
    if (edges_[i]) {
      auto* r = edges_[i]->gameObject().GetComponent<eng::UiRect>();
      r->SetAnchoredPosition(pos[i]);
      r->SetSize(dims[i]);
    }
}
