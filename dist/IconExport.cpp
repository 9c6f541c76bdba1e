// Draws the menu icon from the desktop atlas with the game's own renderer, at the sizes the
// desktop's icon theme asks for:  IconExport DIR NAME  writes DIR/<n>x<n>/apps/NAME.png.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/core/ContentError.h"
#include "platform/render/Atlas.h"
#include "platform/render/SdlRenderer.h"
#include "platform/store/Png.h"

namespace {

// The software renderer does not smooth edges, so the icon is drawn this many times larger and
// averaged down, weighting colours by alpha so the transparent corners do not darken the rim.
constexpr int kOversample = 4;

eng::Image Shrink(const eng::Image& big, int factor) {
  eng::Image small{big.width / factor, big.height / factor, {}};
  small.rgba.resize(static_cast<size_t>(small.width) * small.height * 4);
  for (int y = 0; y < small.height; ++y)
    for (int x = 0; x < small.width; ++x) {
      double sum[4] = {0, 0, 0, 0};
      for (int dy = 0; dy < factor; ++dy)
        for (int dx = 0; dx < factor; ++dx) {
          const uint8_t* p = &big.rgba[(static_cast<size_t>(y * factor + dy) * big.width + x * factor + dx) * 4];
          double alpha = p[3] / 255.0;
          for (int c = 0; c < 3; ++c) sum[c] += p[c] * alpha;
          sum[3] += alpha;
        }
      uint8_t* q = &small.rgba[(static_cast<size_t>(y) * small.width + x) * 4];
      for (int c = 0; c < 3; ++c) q[c] = static_cast<uint8_t>(sum[3] > 0 ? sum[c] / sum[3] + 0.5 : 0);
      q[3] = static_cast<uint8_t>(sum[3] / (factor * factor) * 255.0 + 0.5);
    }
  return small;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: IconExport DIR NAME\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  const std::string name = argv[2];
  try {
    const eng::Sprite& icon = eng::Atlas::Require("desktop/icon");
    for (int size : {64, 128, 256}) {
      int big = size * kOversample;
      auto renderer = eng::SdlRenderer::Offscreen(big, big);
      if (!renderer) return 1;
      renderer->Clear({0, 0, 0, 0});
      icon.DrawInRect(*renderer, {0, 0, static_cast<float>(big), static_cast<float>(big)}, {1, 1, 1, 1});
      std::string side = std::to_string(size);
      std::filesystem::path file = dir / (side + "x" + side) / "apps" / (name + ".png");
      std::error_code ec;
      std::filesystem::create_directories(file.parent_path(), ec);
      if (ec || !eng::Png::Save(file, Shrink(renderer->ReadPixels(), kOversample))) {
        std::fprintf(stderr, "IconExport: cannot write %s\n", file.c_str());
        return 1;
      }
    }
  } catch (const eng::ContentError& e) {
    std::fprintf(stderr, "IconExport: bad game content: %s\n", e.what());
    return 1;
  }
  return 0;
}
