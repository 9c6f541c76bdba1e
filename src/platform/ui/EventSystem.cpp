/*
 * Routes each touch to the UI component under it as enter, down, drag, up and click calls. For
 * every touch PollInput finds the handler, updates hover, then deals with press, drag and release
 * in that order. The state between frames lives in pointers_, keyed by touch id and erased when
 * the touch ends.
 */
#include "platform/ui/EventSystem.h"

#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiGraphic.h"

namespace eng {

namespace {

PointerHandler* AsHandler(Component* c) {
  // PointerHandler is not a Component, so this casts sideways across a class that inherits both.
  return c ? dynamic_cast<PointerHandler*>(c) : nullptr;
}

}  // namespace

EventSystem& EventSystem::Get() {
  EventSystem* s = Engine::Get().GetSystem<EventSystem>();
  if (!s) throw std::logic_error("the UI event system is not installed (InstallUi)");
  return *s;
}

UiGraphic* EventSystem::Raycast(Vec2 screen) {
  Vec2 output = Camera::OutputSize();
  for (Canvas* canvas : Canvas::FrontToBack()) {
    // Laid out for the current output first, so a canvas that has not been drawn yet is hit
    // correctly.
    canvas->Layout(output);
    if (UiGraphic* hit = canvas->Raycast(screen)) return hit;
  }
  return nullptr;
}

Component* EventSystem::HandlerAt(Vec2 screen) {
  UiGraphic* hit = Raycast(screen);
  if (!hit) return nullptr;
  // Climbs from the graphic to its ancestors, so a label inside a button presses the button. The
  // search stops at the canvas, and a topmost graphic without a handler blocks whatever lies
  // beneath it.
  for (GameObject* o = &hit->gameObject(); o; o = o->parent()) {
    for (auto& c : o->components())
      if (!c->destroyed() && c->isActiveAndEnabled() && AsHandler(c.get())) return c.get();
    if (o->GetComponent<Canvas>()) break;
  }
  return nullptr;
}

bool EventSystem::TouchOnHandler(int touchId) {
  EventSystem* s = Engine::Get().GetSystem<EventSystem>();
  if (!s) return false;
  auto found = s->pointers_.find(touchId);
  return found != s->pointers_.end() && found->second.pressed;
}

void EventSystem::Hover(Pointer& p, Component* now, const PointerEvent& e) {
  // Unchanged hover sends nothing, so enter and exit come only on a change, with the old handler's
  // exit first.
  if (p.hovered.get() == now) return;
  if (PointerHandler* old = AsHandler(p.hovered.get())) old->OnPointerExit(e);
  p.hovered = now;
  if (PointerHandler* h = AsHandler(now)) h->OnPointerEnter(e);
}

void EventSystem::PollInput() {
  Input* input = Input::Get();
  if (!input) return;
  // Handlers may change the UI, and their events must not see a half-updated snapshot.
  const std::vector<Touch> touches = input->touches();
  for (const Touch& t : touches) {
    // Overwrites any state left under a reused id.
    if (t.phase == TouchPhase::Began) pointers_[t.id] = Pointer{{}, {}, t.position, t.position, false};
    auto found = pointers_.find(t.id);
    if (found == pointers_.end())  // held since before we were watching: not a press of ours
      found = pointers_.emplace(t.id, Pointer{{}, {}, t.position, t.position, false}).first;
    Pointer& p = found->second;
    PointerEvent e{t.id, t.position, p.pressPosition, t.position - p.lastPosition};
    // Updated only after the event has taken its delta from the old position.
    p.lastPosition = t.position;
    Component* under = HandlerAt(t.position);
    Hover(p, under, e);

    if (t.phase == TouchPhase::Began) {
      p.pressed = under;
      if (PointerHandler* h = AsHandler(under)) h->OnPointerDown(e);
      continue;
    }
    PointerHandler* pressed = AsHandler(p.pressed.get());
    // Measured from the press point and strictly greater: a move of (6, 8) is exactly 10 pixels
    // and not yet a drag.
    if (pressed && !p.dragging && Vec2::Distance(t.position, p.pressPosition) > kDragThreshold) {
      p.dragging = true;
      pressed->OnBeginDrag(e);
    }
    if (pressed && p.dragging && (e.delta.x != 0 || e.delta.y != 0)) pressed->OnDrag(e);
    if (t.phase != TouchPhase::Ended) continue;
    if (pressed) {
      pressed->OnPointerUp(e);
      // A click needs the release over the component that was pressed. It comes after the up event
      // and before the end of a drag, and dragging does not cancel it.
      if (p.pressed.get() == under) pressed->OnPointerClick(e);
      if (p.dragging) pressed->OnEndDrag(e);
    }
    // A lifted finger hovers over nothing, so the handler gets its exit before the state is
    // erased.
    Hover(p, nullptr, e);
    pointers_.erase(t.id);
  }
}

}  // namespace eng
