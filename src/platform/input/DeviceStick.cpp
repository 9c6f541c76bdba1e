/*
 * Adds keys, pads and one dragging finger into a single push. Read has to run every frame, because
 * a finger is picked up only in the frame its touch shows Began.
 */
#include "platform/input/DeviceStick.h"

#include "platform/input/Input.h"

namespace eng {

Vec2 DeviceStick::Read(const Input& in) {
  auto held = [&](const char* a, const char* b) { return in.KeyHeld(a) || in.KeyHeld(b) ? 1.0f : 0.0f; };
  Vec2 sum = Vec2{held("right", "d") - held("left", "a"), held("up", "w") - held("down", "s")}.Normalized();
  for (int pad = 0; pad < Input::kMaxPads; ++pad) sum += in.GamepadStick(pad, 0);

  const Touch* finger = nullptr;
  for (const Touch& t : in.touches())
    if (t.id == finger_ && t.phase != TouchPhase::Ended) finger = &t;
  if (!finger) {
    // The finger ended or vanished, so the next new touch may take over; its drag counts from the
    // following Read.
    finger_ = -1;
    for (const Touch& t : in.touches())
      if (t.phase == TouchPhase::Began) {
        finger_ = t.id;
        anchor_ = t.position;
        break;
      }
  } else {
    Vec2 drag = (finger->position - anchor_) / radius_;
    sum += Vec2{drag.x, -drag.y};  // screen y runs down
  }
  float l = sum.Length();
  return l > 1 ? sum / l : sum;
}

}  // namespace eng
