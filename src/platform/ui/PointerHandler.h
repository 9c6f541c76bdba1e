#pragma once
#include "platform/ui/PointerEvent.h"

namespace eng {

// Mixed into a component to receive pointer events. The event system raycasts the canvases, takes
// the topmost raycast target under the pointer and hands the events to the first enabled handler on
// that object or its parents. A click goes to the handler that was pressed, and only when the
// pointer is released over it again.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
};

}  // namespace eng
