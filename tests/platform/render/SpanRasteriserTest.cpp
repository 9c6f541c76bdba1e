#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// What SDL's software renderer makes of the same triangles, blended when any corner is translucent.
void DrawWithSdl(SDL_Surface* target, const std::vector<Vertex>& game, const std::vector<int>& idx, SDL_Rect clip) {
  std::vector<SDL_Vertex> v;
  bool blend = false;
  for (const Vertex& g : game) {
    v.push_back({{g.position.x, g.position.y}, SpanRasteriser::ToBytes(g.color), {0, 0}});
    blend = blend || v.back().color.a != 255;
  }
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  SDL_SetRenderDrawBlendMode(r, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_RenderSetClipRect(r, &clip);
  SDL_RenderGeometry(r, nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
  SDL_RenderFlush(r);
  SDL_DestroyRenderer(r);
}

// The corners as the rasteriser takes them, colours rounded to bytes.
std::vector<PackedVertex> Packed(const std::vector<Vertex>& v) {
  std::vector<PackedVertex> out;
  SpanRasteriser::Pack(v, out);
  return out;
}

}  // namespace

// Random triangles of every kind (tiny, thin, off the edges, both windings, one colour or mixed
// colours, opaque and translucent, clipped) give exactly SDL's pixels, into the window's format and
// the off-screen one.
TEST(SpanRasteriserTest, CoversAndBlendsEveryPixelAsSdlsSoftwareRendererDoes) {
  std::mt19937 random(7);
  auto coord = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  auto channel = [&] { return static_cast<float>(random() % 256) / 255; };
  for (Uint32 format : {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_RGB888}) {
    for (int round = 0; round < 300; ++round) {
      bool blend = round % 2 == 1, mixed = round % 3 == 0;
      float reach = round % 5 == 0 ? 200.0f : 70.0f;  // some corners far off the surface
      std::vector<Vertex> v;
      std::vector<int> idx;
      for (int t = 0; t < 4; ++t) {
        // Translucent rounds hold clear and opaque triangles too.
        Color c{channel(), channel(), channel(), blend ? static_cast<float>(random() % 3) / 2 : 1.0f};
        for (int k = 0; k < 3; ++k) {
          if (mixed) c = {channel(), channel(), channel(), blend ? channel() : 1.0f};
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
      DrawWithSdl(want.s, v, idx, clip);
      SpanRasteriser::Fill(*got.s, clip, Packed(v), idx, 1, {0, 0});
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

TEST(SpanRasteriserTest, RoundsColoursAsLroundDoes) {
  std::mt19937 random(3);
  std::vector<float> values = {-1, -0.0f, 0, 0.5f / 255, 0.4999999f / 255, 1.5f / 255, 0.5f, 254.5f / 255, 1, 2};
  for (int i = 0; i < 100000; ++i) values.push_back(std::uniform_real_distribution<float>(-0.1f, 1.1f)(random));
  for (float v : values)
    ASSERT_EQ(SpanRasteriser::ToBytes({v, v, v, v}).r, std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)) << v;
}

TEST(SpanRasteriserTest, ScalesAndShiftsPositionsAsALetterboxedWindowDoes) {
  Surface want(SDL_PIXELFORMAT_ABGR8888), got(SDL_PIXELFORMAT_ABGR8888);
  std::vector<Vertex> v = {
      {{3.3f, 2.7f}, {1, 0, 0, 1}, {}}, {{20.6f, 4.1f}, {1, 0, 0, 1}, {}}, {{9.9f, 25.2f}, {1, 0, 0, 1}, {}}};
  std::vector<int> idx = {0, 1, 2};
  // Where SDL puts it at a scale of 1.5 with the game area 6 pixels down.
  std::vector<Vertex> placed = v;
  for (Vertex& p : placed)
    p.position = {static_cast<float>(static_cast<int>(p.position.x * 1.5f)),
                  static_cast<float>(static_cast<int>(p.position.y * 1.5f) + 6)};
  DrawWithSdl(want.s, placed, idx, {0, 0, kSize, kSize});
  SpanRasteriser::Fill(*got.s, {0, 0, kSize, kSize}, Packed(v), idx, 1.5f, {0, 6});
  EXPECT_EQ(std::memcmp(want.s->pixels, got.s->pixels, static_cast<size_t>(want.s->pitch) * kSize), 0);
}

}  // namespace eng::test
