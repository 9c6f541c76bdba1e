#pragma once

namespace eng {

enum class FillMethod { None, Horizontal, Radial360 };

// How much of a sprite shows, for health bars (Horizontal) and cooldown buttons (Radial360).
// Horizontal origin: 0 = left, 1 = right. Radial origin: 0 = bottom, 1 = right, 2 = top, 3 = left.
struct SpriteFill {
  FillMethod method = FillMethod::None;
  float amount = 1;  // 0..1
  int origin = 0;
  bool clockwise = true;
};

}  // namespace eng
