/*
 * Shared helpers for tests that compare pixels: reading one from an image, comparing and printing
 * colours, and a fixture with a 100 x 100 renderer.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "platform/render/SdlRenderer.h"
#include "platform/store/Image.h"

namespace eng::test {

struct Rgba {
  int r, g, b, a;
  bool operator==(const Rgba&) const = default;
};

// Pixels are stored row by row, 4 bytes each: in an image 100 wide, (5, 2) starts at byte 820. The
// position must lie inside the image, as nothing checks it.
inline Rgba PixelAt(const Image& image, int x, int y) {
  size_t i = (static_cast<size_t>(y) * image.width + x) * 4;
  return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
}

inline std::ostream& operator<<(std::ostream& out, const Rgba& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// Alpha is not compared.
inline bool Near(Rgba a, Rgba b, int tolerance = 8) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kWhite{255, 255, 255, 255};

// An off-screen renderer cleared to black, as every pixel test starts.
class OffscreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    renderer = SdlRenderer::Offscreen(100, 100);
    ASSERT_TRUE(renderer);
    renderer->Clear({0, 0, 0, 1});
  }
  // Reads back the whole frame for a single pixel.
  Rgba At(int x, int y) { return PixelAt(renderer->ReadPixels(), x, y); }

  std::unique_ptr<SdlRenderer> renderer;
};

}  // namespace eng::test
