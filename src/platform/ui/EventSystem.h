#pragma once
#include <map>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"
#include "platform/ui/PointerEvent.h"

namespace eng {

class Component;
class UiGraphic;

// Turns the frame's touches into pointer events on UI handlers (see PointerHandler), one state per
// touch id, so several fingers press several buttons. Runs in PollInput after the input system,
// which is why InstallUi must come after InstallInput. Touches come only from Input, so the driver
// and tests reach the UI the way a player does, by injecting touches.
class EventSystem : public EngineSystem {
 public:
  // Movement in pixels after which a press becomes a drag.
  static constexpr float kDragThreshold = 10;

  // The engine's event system; throws std::logic_error when InstallUi was not called.
  static EventSystem& Get();

  // The topmost raycast target under a screen point over all canvases, or null.
  static UiGraphic* Raycast(Vec2 screen);
  // The handler component that a press at this point would reach, or null.
  static Component* HandlerAt(Vec2 screen);
  // True while the touch that went down on a handler (a button) is held: it belongs to that
  // handler, and things that read raw touches (on-screen sticks) leave it alone.
  static bool TouchOnHandler(int touchId);

  void PollInput() override;

 private:
  struct Pointer {
    Ref<Component> pressed;
    Ref<Component> hovered;
    Vec2 pressPosition;
    Vec2 lastPosition;
    bool dragging = false;
  };

  void Hover(Pointer& p, Component* now, const PointerEvent& e);

  std::map<int, Pointer> pointers_;
};

}  // namespace eng
