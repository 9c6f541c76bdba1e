#pragma once

#include <cstdint>
#include <vector>

namespace eng {

// RGBA8 pixels, row-major from the top-left, no padding: rgba.size() == width * height * 4.
// Colours are not premultiplied by alpha.
struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

}  // namespace eng
