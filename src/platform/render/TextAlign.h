#pragma once

namespace eng {

enum class TextAlign {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// 0, 0.5 or 1: where the text sits across the box (horizontal) and down it (vertical).
constexpr float HorizontalFraction(TextAlign a) {
  return static_cast<int>(a) % 3 * 0.5f;
}
constexpr float VerticalFraction(TextAlign a) {
  return static_cast<int>(a) / 3 * 0.5f;
}

}  // namespace eng
