/*
 * Turns a dragged finger, or the desktop player's keys, into an input vector and places the knob
 * to match. OnCreated finds the images and moves the pivot; until it sets ready_, dragging and
 * frame updates do nothing. A drag starts in OnFrame or through a touch controller, then OnFrame
 * feeds that finger's position to Drag until the touch ends or disappears. Fingers and keys both
 * pass through SetInput and EndDrag, so readers of inputVector and IsTouching need not tell them
 * apart.
 */
#include "duel/controls/Joystick.h"

#include <algorithm>

#include "duel/controls/LeftJoystick.h"
#include "duel/match/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualStick.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

using eng::Vec2;

namespace {
eng::UiRect* RectOf(const eng::Ref<eng::UiImage>& image) {
  return image ? image->gameObject().GetComponent<eng::UiRect>() : nullptr;
}
Vec2 Mul(Vec2 a, Vec2 b) {
  return {a.x * b.x, a.y * b.y};
}
}  // namespace

void Joystick::Load(eng::FieldReader& f) {
  f.Read("joystickStaysInFixedPosition", joystickStaysInFixedPosition);
  f.Read("joystickHandleDistance", joystickHandleDistance);
}

eng::UiImage* Joystick::background() const {
  return background_.get();
}

eng::UiImage* Joystick::knob() const {
  return knob_.get();
}

void Joystick::OnCreated() {
  left_ = dynamic_cast<const LeftJoystick*>(this) != nullptr;
  if (eng::GameObject* g = engine().Find("GameManager")) gameManager_ = g->GetComponent<GameManager>();
  background_ = gameObject().GetComponent<eng::UiImage>();
  if (!background_ || !RectOf(background_)) {
    eng::Log::Error("There is no joystick image attached to this script.");
    return;
  }
  const auto& children = gameObject().children();
  if (!children.empty()) knob_ = children.front()->GetComponent<eng::UiImage>();
  if (!knob_ || !RectOf(knob_)) {
    eng::Log::Error("There is no joystick handle image attached to this script.");
    return;
  }
  // The input is measured from the right-bottom corner, as the stick art is laid out.
  eng::UiRect* rect = RectOf(background_);
  Vec2 size = rect->Size();
  // Changing the pivot alone would shift the image, so the position moves by the same amount. From
  // pivot (0.5, 0.5) and size 200 x 200 the shift is (100, -100).
  rect->SetAnchoredPosition(rect->anchoredPosition() + Mul(Vec2{1, 0} - rect->pivot, size));
  rect->pivot = {1, 0};
  ready_ = true;
  SetInput({});
}

void Joystick::SetInput(Vec2 input) {
  inputVector = input;
  // The knob moves by input x size / joystickHandleDistance: at distance 4 and size 200, a full
  // input of 0.25 moves it 12.5 units. A distance of 0 counts as 1 to avoid dividing by zero.
  if (eng::UiRect* k = RectOf(knob_)) {
    Vec2 size = RectOf(background_)->Size();
    float d = joystickHandleDistance != 0 ? float(joystickHandleDistance) : 1.0f;
    k->SetAnchoredPosition(Mul(input, size / d));
  }
}

void Joystick::BeginDrag(int touchId, Vec2 screenPosition) {
  if (!ready_) return;
  fingerId_ = touchId;
  IsTouching = true;
  // The side is fixed when the drag starts, so a finger that later crosses the middle cannot pull
  // the background over with it.
  leftHalf_ = SideOf(screenPosition);
  Drag(screenPosition);
}

void Joystick::Drag(Vec2 screenPosition) {
  if (!ready_) return;
  eng::UiRect* rect = RectOf(background_);
  std::optional<Vec2> local = rect->ScreenToLocal(screenPosition);
  if (!local) return;
  Vec2 size = rect->Size();
  Vec2 p{local->x / size.x, local->y / size.y};
  // Measured from the right-bottom pivot, p.x runs from -1 to 0 and p.y from 0 to 1 across the
  // image; this maps both to -1 to 1 with zero at the centre. For size 200, local (-50, 150) gives
  // (0.5, 0.5), which the cap below shortens to about (0.18, 0.18).
  rawInput = {2 * p.x + 1, 2 * p.y - 1};
  Vec2 input = rawInput;
  if (input.Length() > kMaxInput) input = input.Normalized() * kMaxInput;
  // One unit of raw input is half the background's size, hence the 0.5. Raw (0.5, 0) at size 200
  // is capped to (0.25, 0), and the excess of 0.25 moves the background 25 units.
  if (!joystickStaysInFixedPosition && rawInput.Length() > kMaxInput) {
    // The background trails the finger so the stick never runs out of travel.
    rect->SetAnchoredPosition(rect->anchoredPosition() + Mul(rawInput - input, size * 0.5f));
    KeepOnHalf(*rect);
  }
  SetInput(input);
}

// Limits are worked out in screen pixels and the shift is converted back to canvas units. With a
// 1920 pixel screen and a 200 pixel background, the centre stays within 100 to 860 on the left, or
// 1060 to 1820 on the right.
void Joystick::KeepOnHalf(eng::UiRect& rect) {
  eng::Canvas* canvas = rect.canvas();
  std::optional<Vec2> centre = rect.ScreenCenter();
  if (!canvas || !centre) return;
  float half = canvas->screenSize().x / 2;
  float width = rect.Size().x * canvas->scaleFactor();
  float lo = leftHalf_ ? width / 2 : half + width / 2;
  float hi = leftHalf_ ? half - width / 2 : canvas->screenSize().x - width / 2;
  // std::clamp needs lo <= hi, which fails when the background is wider than half the screen; the
  // max then pins the centre to lo.
  float x = std::clamp(centre->x, lo, std::max(lo, hi));
  float shift = (x - centre->x) / canvas->scaleFactor();
  rect.SetAnchoredPosition(rect.anchoredPosition() + Vec2{shift, 0});
}

void Joystick::MoveUnder(Vec2 screenPosition) {
  if (!ready_) return;
  eng::UiRect* rect = RectOf(background_);
  eng::Canvas* canvas = rect->canvas();
  std::optional<Vec2> centre = rect->ScreenCenter();
  if (!canvas || !centre) return;
  Vec2 screen = canvas->screenSize();
  // Half the background in screen pixels, the margin that keeps its edges on screen. Near an edge
  // the centre therefore stops short of the finger, and the drag starts with some input.
  Vec2 half = rect->Size() * (canvas->scaleFactor() / 2);
  Vec2 to{std::clamp(screenPosition.x, half.x, std::max(half.x, screen.x - half.x)),
          std::clamp(screenPosition.y, half.y, std::max(half.y, screen.y - half.y))};
  // Screen y runs down, canvas y up.
  Vec2 shift{(to.x - centre->x) / canvas->scaleFactor(), (centre->y - to.y) / canvas->scaleFactor()};
  rect->SetAnchoredPosition(rect->anchoredPosition() + shift);
}

// Only the images are switched; a drag in progress and the input are left as they are.
void Joystick::SetVisible(bool visible) {
  if (background_) background_->SetEnabled(visible);
  if (knob_) knob_->SetEnabled(visible);
}

void Joystick::EndDrag() {
  fingerId_ = -1;
  IsTouching = false;
  rawInput = {};
  SetInput({});
}

void Joystick::OnFrame() {
  if (!ready_) return;
  eng::Input* in = eng::Input::Get();
  if (!in) return;
  // A touch beginning on the background wins over the keys, which are read only while no finger
  // holds the stick.
  if (fingerId_ < 0) {
    for (const eng::Touch& t : in->touches())
      if (t.phase == eng::TouchPhase::Began && RectOf(background_)->ContainsScreenPoint(t.position)) {
        BeginDrag(t.id, t.position);
        return;
      }
    DesktopInput();
    return;
  }
  for (const eng::Touch& t : in->touches()) {
    if (t.id != fingerId_) continue;
    if (t.phase == eng::TouchPhase::Ended)
      EndDrag();
    else
      Drag(t.position);
    return;
  }
  EndDrag();  // the finger vanished (window lost focus): let go of the stick
}

bool Joystick::SideOf(Vec2 screen) const {
  eng::Canvas* canvas = RectOf(background_)->canvas();
  // Without a canvas the touch counts as left.
  return !canvas || screen.x < canvas->screenSize().x / 2;
}

bool Joystick::TwoHumans() const {
  return gameManager_ && !gameManager_->OnePlayer;
}

int Joystick::DesktopPlayer() const {
  if (TwoHumans()) return left_ ? 1 : 2;
  // One player steers with the right stick unless set to the left one.
  bool leftUser = gameManager_ && gameManager_->LeftUser;
  // With one player, exactly one of the two sticks answers to the keys; with no GameManager it is
  // the right one.
  return left_ == leftUser ? 1 : 0;
}

void Joystick::DesktopInput() {
  int player = DesktopPlayer();
  if (player == 0) return;
  Vec2 stick = eng::VirtualStick::Stick(
      TwoHumans() ? eng::VirtualStick::Mode::TwoPlayer : eng::VirtualStick::Mode::OnePlayer, player);
  if (stick != Vec2{}) {
    desktopHeld_ = true;
    IsTouching = true;
    // Scaled so that a key direction of length 1 gives the same full input as a finger at the cap.
    SetInput(stick * kMaxInput);
  } else if (desktopHeld_) {
    // Letting go of the keys is letting go of the stick, so the weapons see the release gesture.
    desktopHeld_ = false;
    EndDrag();
  }
}
