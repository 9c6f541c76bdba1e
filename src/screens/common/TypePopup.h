#pragma once

// How a popup comes in and goes out.
enum class TypePopup {
  Scale = 0,
  LeftToRight = 1,
  RightToLeft = 2,
  UpToDown = 3,
  DownToUp = 4,
  LeftToRightDefault = 5,
  RightToLeftDefault = 6,
  UpToDownDefault = 7,
  DownToUpDefault = 8,
};
