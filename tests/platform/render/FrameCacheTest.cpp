/*
 * Tests that drawing through FrameCache gives the same picture as drawing straight to a renderer,
 * while redrawing no more than it must. DrawFrame issues the same commands to either one, with a
 * Step holding what varies between frames. Each cached frame runs Begin, DrawFrame and Finish in
 * that order, after which the target's pixels and redrawnShare can be read.
 */
#include <gtest/gtest.h>

#include <string>

#include "Pixels.h"
#include "platform/render/FrameCache.h"
#include "platform/render/Shapes.h"

namespace eng::test {

namespace {

constexpr int kW = 160, kH = 90;

void Quad(Renderer& r, float x, float y, float w, float h, Color c) {
  // Corners go round the rectangle, and the two triangles share the diagonal from corner 0 to
  // corner 2.
  Vertex v[4] = {{{x, y}, c, {}}, {{x + w, y}, c, {}}, {{x + w, y + h}, c, {}}, {{x, y + h}, c, {}}};
  const int order[6] = {0, 1, 2, 0, 2, 3};
  r.Triangles(v, order);
}

// A menu-like frame: layered translucent panels, a clipped list, a label, and what a step changes.
struct Step {
  float pulseX = 20;            // a small square that moves
  std::string label = "12:00";  // a ticking timer
  float panelShift = 0;         // the whole panel moves (a camera pan)
  bool popup = false;           // a popup opens: more commands
};

// The panels are translucent and overlap, so a region redrawn in the wrong order, or drawn twice,
// would show in the pixels.
void DrawFrame(Renderer& r, const Step& s) {
  r.SetClip(std::nullopt);
  r.Clear({0.1f, 0.2f, 0.3f, 1});
  Quad(r, 5 + s.panelShift, 5, 150, 80, {0.9f, 0.9f, 0.9f, 0.5f});
  Quad(r, 10 + s.panelShift, 10, 60, 30, {1, 0, 0, 0.7f});
  r.SetClip(PixelRect{80, 10, 60, 40});
  // This bar runs from x 70 to 160 but the clip keeps only x 80 to 140, so a cache that lost the
  // clip would paint outside it.
  Quad(r, 70, 20, 90, 10, {0, 1, 0, 0.8f});
  r.SetClip(std::nullopt);
  Quad(r, s.pulseX, 60, 8, 8, {1, 1, 0, 0.6f});
  r.TextAligned(s.label, {90, 55, 60, 20}, 12, {1, 1, 1, 1}, TextAlign::MiddleCenter);
  if (s.popup) Quad(r, 30, 20, 100, 50, {0, 0, 0, 0.6f});
}

// The reference picture, made in a fresh renderer so nothing carries over from earlier frames.
Image Direct(const Step& s) {
  auto r = SdlRenderer::Offscreen(kW, kH);
  DrawFrame(*r, s);
  return r->ReadPixels();
}

TEST(FrameCacheTest, EveryFrameHasTheSamePixelsAsDrawingItStraightAndRedrawsOnlyWhatChanged) {
  auto target = SdlRenderer::Offscreen(kW, kH);
  ASSERT_TRUE(target);
  FrameCache cache(*target);
  struct Case {
    const char* what;
    Step step;
    float maxRedrawn;  // share of the output drawn again
  };
  // The order matters: each case is judged against the frames before it, through the same cache.
  // An unchanged frame may still be redrawn once while its picture is made; only the next one must
  // cost nothing. The moving square covers 12 x 8 pixels over both its places, under 1% of the 160
  // x 90 output, well within its limit of 0.1.
  const Case cases[] = {
      {"first frame", {}, 1},
      {"the same again: the picture is made", {}, 1},
      {"and again: only copied", {}, 0},
      {"a small square moves", {.pulseX = 24}, 0.1f},
      {"the timer ticks", {.pulseX = 24, .label = "11:59"}, 0.2f},
      {"the timer grows wider", {.pulseX = 24, .label = "1 day 11:59"}, 0.3f},
      {"a popup opens", {.pulseX = 24, .label = "1 day 11:59", .popup = true}, 1},
      {"then stays", {.pulseX = 24, .label = "1 day 11:59", .popup = true}, 1},
      {"and holds still", {.pulseX = 24, .label = "1 day 11:59", .popup = true}, 0},
      {"the whole panel pans", {.pulseX = 24, .label = "1 day 11:59", .panelShift = -3, .popup = true}, 1},
      {"and settles", {.pulseX = 24, .label = "1 day 11:59", .panelShift = -3, .popup = true}, 1},
      {"the square moves back", {.pulseX = 20, .label = "1 day 11:59", .panelShift = -3, .popup = true}, 0.1f},
  };
  for (const Case& c : cases) {
    cache.Begin();
    DrawFrame(cache, c.step);
    cache.Finish();
    Image got = target->ReadPixels(), want = Direct(c.step);
    ASSERT_EQ(got.rgba.size(), want.rgba.size());
    int wrong = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (!Near(PixelAt(got, x, y), PixelAt(want, x, y), 1)) ++wrong;
    EXPECT_EQ(wrong, 0) << c.what;
    EXPECT_LE(cache.redrawnShare(), c.maxRedrawn) << c.what;
  }
}

TEST(FrameCacheTest, ANewTextureRedrawsThePictureInFull) {
  auto target = SdlRenderer::Offscreen(kW, kH);
  FrameCache cache(*target);
  // Three equal frames bring the cache to the state where it only copies, as the check after the
  // loop confirms.
  for (int i = 0; i < 3; ++i) {
    cache.Begin();
    DrawFrame(cache, {});
    cache.Finish();
  }
  EXPECT_EQ(cache.redrawnShare(), 0);
  // A texture made now may sit where a freed one was, so pictures drawn with the old one are not trusted.
  Image white{.width = 2, .height = 2, .rgba = std::vector<uint8_t>(16, 255)};
  auto texture = cache.CreateTexture(white);
  cache.Begin();
  DrawFrame(cache, {});
  cache.Finish();
  // The commands are the same as before, so only the new texture can have caused the full redraw.
  EXPECT_EQ(cache.redrawnShare(), 1);
}

}  // namespace

}  // namespace eng::test
