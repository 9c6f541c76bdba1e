#include "platform/ui/SafeArea.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiRect.h"

namespace eng {

PixelRect SafeArea::DeviceSafeArea(Vec2 screen) {
  float left = 0, top = 0, right = 0, bottom = 0;
  // The key is made once, so a look-up costs no allocation.
  static const std::string kKey = "safe_area_insets";
  std::string insets = Settings::Main().GetString(kKey);
  char tail = 0;
  if (!insets.empty() &&
      (std::sscanf(insets.c_str(), "%f,%f,%f,%f%c", &left, &top, &right, &bottom, &tail) != 4 || left < 0 || top < 0 ||
       right < 0 || bottom < 0 || left + right >= screen.x || top + bottom >= screen.y)) {
    static std::string warned;
    if (warned != insets) Log::Warn("safe_area_insets '{}' is not four pixel insets that fit the screen", insets);
    warned = insets;
    left = top = right = bottom = 0;  // a bad setting leaves the whole screen usable
  }
  return {left, top, screen.x - left - right, screen.y - top - bottom};
}

void SafeArea::Apply() {
  UiRect* rect = gameObject().GetComponent<UiRect>();
  Vec2 screen = Camera::OutputSize();
  if (!rect || screen.x <= 0 || screen.y <= 0) return;
  // The area follows only the screen size and the settings: while neither changed, it is the applied one.
  uint64_t revision = Settings::Main().revision();
  if (applied_ && appliedScreen_ == screen && appliedRevision_ == revision) return;
  appliedRevision_ = revision;
  PixelRect area = DeviceSafeArea(screen);
  if (applied_ && appliedScreen_ == screen && applied_->x == area.x && applied_->y == area.y && applied_->w == area.w &&
      applied_->h == area.h)
    return;
  applied_ = area;
  appliedScreen_ = screen;
  // Anchors count from the bottom-left, screen pixels from the top-left.
  rect->anchorMin = {area.x / screen.x, 1 - (area.y + area.h) / screen.y};
  rect->anchorMax = {(area.x + area.w) / screen.x, 1 - area.y / screen.y};
}

}  // namespace eng
