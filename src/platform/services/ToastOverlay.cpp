/*
 * Asks Toast for the live message each time it draws and, if there is one, paints a pill-shaped
 * box sized from the measured text.
 */
#include "platform/services/ToastOverlay.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/render/Shapes.h"
#include "platform/services/Toast.h"

namespace eng {

void ToastOverlay::DrawOverlay(Renderer& renderer) {
  const std::string* message = Toast::Current(engine().time.realTime);
  if (!message) return;
  Vec2 out = renderer.OutputSize();
  // A height of 1080 gives 37 (37.8 cut down); on very small outputs the floor of 12 applies.
  int size = std::max(12, static_cast<int>(out.y * 0.035f));
  Vec2 text = renderer.MeasureText(*message, size);
  float padX = size * 1.2f, padY = size * 0.6f;
  PixelRect box{(out.x - text.x) / 2 - padX, out.y * 0.82f - padY, text.x + 2 * padX, text.y + 2 * padY};
  Shapes::FillRoundedRect(renderer, box, box.h / 2, Color{0.1f, 0.1f, 0.12f, 0.85f});
  renderer.TextAligned(*message, box, size, Color{1, 1, 1, 1}, TextAlign::MiddleCenter);
}

}  // namespace eng
