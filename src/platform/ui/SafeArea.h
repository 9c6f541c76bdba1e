#pragma once
#include <cstdint>
#include <optional>

#include "platform/core/Component.h"
#include "platform/render/Renderer.h"

namespace eng {

// Keeps a panel inside the part of the screen that no notch or rounded corner covers: its UiRect's
// anchors become the safe area divided by the screen size, whenever that area changes.
// Desktops have no notch; the setting "safe_area_insets" = "left,top,right,bottom" (pixels) pretends
// one, so screens can be checked for phones.
class SafeArea : public Component {
 public:
  // The device's safe area in screen pixels (origin top-left, y down).
  static PixelRect DeviceSafeArea(Vec2 screen);

  void OnCreated() override { Apply(); }
  void OnFrame() override { Apply(); }

 private:
  void Apply();
  std::optional<PixelRect> applied_;
  Vec2 appliedScreen_;
  uint64_t appliedRevision_ = 0;  // of the settings the applied area was read from
};

}  // namespace eng
