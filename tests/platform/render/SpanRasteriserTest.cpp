#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/render/SpanRasteriser.h"

namespace eng::test {

namespace {

constexpr int kSize = 64;

struct Surface {
  SDL_Surface* s;
  explicit Surface(Uint32 format) : s(SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, format)) {
    // A pattern underneath, so blending and pixels left alone both show.
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x)
        static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = SDL_MapRGBA(s->format, x * 4, y * 4, (x ^ y) * 4, 255);
  }
  ~Surface() { SDL_FreeSurface(s); }
  Uint32 At(int x, int y) const { return static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x]; }
};

// What SDL's software renderer makes of the same triangles.
void DrawWithSdl(SDL_Surface* target, const std::vector<SDL_Vertex>& v, const std::vector<int>& idx, SDL_Rect clip,
                 bool blend) {
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  SDL_SetRenderDrawBlendMode(r, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_RenderSetClipRect(r, &clip);
  SDL_RenderGeometry(r, nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
  SDL_RenderFlush(r);
  SDL_DestroyRenderer(r);
}

}  // namespace

// Random triangles of every kind (tiny, thin, off the edges, both windings, one colour or mixed
// colours, opaque and translucent, clipped) give exactly SDL's pixels, into the window's format and
// the off-screen one.
TEST(SpanRasteriserTest, CoversAndBlendsEveryPixelAsSdlsSoftwareRendererDoes) {
  std::mt19937 random(7);
  auto coord = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  auto channel = [&] { return static_cast<Uint8>(random() % 256); };
  for (Uint32 format : {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_RGB888}) {
    for (int round = 0; round < 300; ++round) {
      bool blend = round % 2 == 1, mixed = round % 3 == 0;
      float reach = round % 5 == 0 ? 200.0f : 70.0f;  // some corners far off the surface
      std::vector<SDL_Vertex> v;
      std::vector<int> idx;
      for (int t = 0; t < 4; ++t) {
        SDL_Color c{channel(), channel(), channel(),
                    static_cast<Uint8>(blend ? random() % 3 * 127 + random() % 2 : 255)};
        for (int k = 0; k < 3; ++k) {
          if (mixed) c = {channel(), channel(), channel(), blend ? channel() : Uint8{255}};
          idx.push_back(static_cast<int>(v.size()));
          v.push_back({{coord(-reach + kSize / 2, reach + kSize / 2), coord(-reach + kSize / 2, reach + kSize / 2)},
                       c,
                       {0, 0}});
        }
      }
      if (round % 7 == 0) {  // a shared edge: a quad split in two, each centre on it drawn once
        v[3] = v[0];
        v[4] = v[2];
      }
      SDL_Rect clip = round % 4 == 0 ? SDL_Rect{10, 5, 40, 30} : SDL_Rect{0, 0, kSize, kSize};
      Surface want(format), got(format);
      DrawWithSdl(want.s, v, idx, clip, blend);
      SpanRasteriser::Fill(*got.s, clip, v, idx, 1, {0, 0}, blend);
      // The window's format has no alpha: its spare byte is never shown.
      Uint32 shown = want.s->format->Amask | 0x00ffffffu;
      int wrong = 0;
      for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
          if ((want.At(x, y) ^ got.At(x, y)) & shown) ++wrong;
      ASSERT_EQ(wrong, 0) << SDL_GetPixelFormatName(format) << " round " << round << (blend ? " blended" : " opaque")
                          << (mixed ? " mixed colours" : "");
    }
  }
}

TEST(SpanRasteriserTest, ScalesAndShiftsPositionsAsALetterboxedWindowDoes) {
  Surface want(SDL_PIXELFORMAT_ABGR8888), got(SDL_PIXELFORMAT_ABGR8888);
  std::vector<SDL_Vertex> v = {{{3.3f, 2.7f}, {255, 0, 0, 255}, {}},
                               {{20.6f, 4.1f}, {255, 0, 0, 255}, {}},
                               {{9.9f, 25.2f}, {255, 0, 0, 255}, {}}};
  std::vector<int> idx = {0, 1, 2};
  // Where SDL puts it at a scale of 1.5 with the game area 6 pixels down.
  std::vector<SDL_Vertex> placed = v;
  for (SDL_Vertex& p : placed)
    p.position = {static_cast<float>(static_cast<int>(p.position.x * 1.5f)),
                  static_cast<float>(static_cast<int>(p.position.y * 1.5f) + 6)};
  DrawWithSdl(want.s, placed, idx, {0, 0, kSize, kSize}, false);
  SpanRasteriser::Fill(*got.s, {0, 0, kSize, kSize}, v, idx, 1.5f, {0, 6}, false);
  EXPECT_EQ(std::memcmp(want.s->pixels, got.s->pixels, static_cast<size_t>(want.s->pitch) * kSize), 0);
}

}  // namespace eng::test
