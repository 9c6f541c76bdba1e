/*
 * Draws and measures text with the default font and checks where lit pixels fall, using LitBox to
 * find their bounds. It covers Latin and CJK text, markup, alignment, the cache of rendered text
 * and oversized or malformed input. NullRenderer must measure exactly as the drawing renderer
 * does, so a layout comes out the same without a window. The last test passes a font that cannot
 * be loaded and therefore runs even where the fixture skips.
 */
#include <string>

#include "Pixels.h"
#include "platform/render/Font.h"
#include "platform/render/NullRenderer.h"

namespace eng::test {

namespace {

// Bounds of the lit pixels, both ends inclusive. The minimums start huge and the maximums at -1 so
// that the first lit pixel sets all four; with lit at 0 the bounds mean nothing.
struct Box {
  int lit = 0;
  int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1;
};

// Where anything but black was drawn, from row fromY down.
Box LitBox(const Image& image, int fromY = 0) {
  Box box;
  for (int y = fromY; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      Rgba c = PixelAt(image, x, y);
      // Pixels whose channels add up to less than 60 count as black, so the faintest smoothed
      // edges do not widen the box.
      if (c.r + c.g + c.b < 60) continue;
      ++box.lit;
      box.minX = std::min(box.minX, x);
      box.maxX = std::max(box.maxX, x);
      box.minY = std::min(box.minY, y);
      box.maxY = std::max(box.maxY, y);
    }
  return box;
}

class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Font::Default().available()) GTEST_SKIP() << "fonts-wqy-microhei is not installed";
    renderer = SdlRenderer::Offscreen(400, 120);
    renderer->Clear({0, 0, 0, 1});
  }
  std::unique_ptr<SdlRenderer> renderer;
};

}  // namespace

TEST_F(TextTest, LatinAndCjkDrawWithinTheirMeasuredExtent) {
  for (const char* text : {"Hello, fighter!", "开始回合", "免费"}) {
    renderer->Clear({0, 0, 0, 1});
    Vec2 extent = renderer->MeasureText(text, 32);
    renderer->Text(text, {20, 30}, 32, {1, 1, 1, 1});
    Box box = LitBox(renderer->ReadPixels());
    EXPECT_GT(box.lit, 100) << text;
    EXPECT_GE(box.minX, 20) << text;
    EXPECT_GE(box.minY, 30) << text;
    // The extra pixel leaves room for rounding at the far edges.
    EXPECT_LE(box.maxX, 20 + extent.x + 1) << text;
    EXPECT_LE(box.maxY, 30 + extent.y + 1) << text;
  }
  // Each CJK character is about a full em wide, not the half-em of a missing glyph box.
  EXPECT_NEAR(renderer->MeasureText("开始回合", 32).x, 4 * 32, 16);
}

TEST_F(TextTest, MarkupSizesAndColoursItsRuns) {
  Vec2 plain = renderer->MeasureText("X2 REWARD", 20);
  Vec2 rich = renderer->MeasureText("X<size=45>2</size> REWARD", 20);
  // Size 45 against 20 is a ratio of 2.25, so 1.8 leaves room for font metrics while still proving
  // that the larger run sets the height.
  EXPECT_GT(rich.y, plain.y * 1.8f);
  EXPECT_GT(rich.x, plain.x);
  renderer->Text("<color=#FF0000>RED</color>", {10, 10}, 40, {0, 0, 1, 1});
  Image image = renderer->ReadPixels();
  bool red = false, blue = false;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      Rgba c = PixelAt(image, x, y);
      red = red || (c.r > 200 && c.b < 40);
      // The label's own colour is blue, so any strongly blue pixel would mean the markup's red had
      // not replaced it.
      blue = blue || c.b > 200;
    }
  EXPECT_TRUE(red);
  EXPECT_FALSE(blue);
}

TEST_F(TextTest, AlignedLinesEachSitInTheirBox) {
  PixelRect box{0, 0, 400, 120};
  renderer->TextAligned("WIDE LINE HERE\nI", box, 24, {1, 1, 1, 1}, TextAlign::MiddleCenter);
  Image image = renderer->ReadPixels();
  Box all = LitBox(image);
  EXPECT_NEAR((all.minX + all.maxX) / 2.0, 200, 4);
  EXPECT_NEAR((all.minY + all.maxY) / 2.0, 60, 8);
  // The short second line is centred on its own, not left-aligned under the first.
  Box second = LitBox(image, 62);
  ASSERT_GT(second.lit, 0);
  EXPECT_NEAR((second.minX + second.maxX) / 2.0, 200, 6);
}

TEST_F(TextTest, HeadlessMeasuresLikeTheWindow) {
  NullRenderer null({400, 120});
  for (const char* text : {"Play", "开始回合", "X<size=45>2</size> REWARD", "two\nlines"})
    EXPECT_EQ(null.MeasureText(text, 28), renderer->MeasureText(text, 28)) << text;
}

TEST_F(TextTest, RepeatedLabelsReuseOneRenderedRun) {
  for (int frame = 0; frame < 50; ++frame) {
    renderer->Text("Score: 12", {0, 0}, 20, {1, 1, 1, 1});
    renderer->Present();
  }
  // Fifty frames of the same text, size and colour must leave one cached entry, not one for each
  // draw.
  EXPECT_EQ(renderer->cachedTextCount(), 1u);
}

TEST_F(TextTest, HostileTextDoesNotBreakDrawing) {
  std::string huge(20000, 'W');
  renderer->Text(huge, {0, 0}, 256, {1, 1, 1, 1});  // far wider than any texture
  renderer->Text("<size=99999999>big</size>\xff\xfe<color=#12>", {0, 0}, 20, {1, 1, 1, 1});
  // The requested size is clamped before measuring, so the height stays within bounds.
  EXPECT_LE(renderer->MeasureText("<size=99999999>big</size>", 20).y, 400);
}

TEST(FontFallback, WithoutAFontTextIsEstimatedAndNotDrawn) {
  Font none{std::filesystem::path{}};
  EXPECT_FALSE(none.available());
  NullRenderer null({100, 100}, none);
  Vec2 latin = null.MeasureText("abcd", 20), cjk = null.MeasureText("开始", 20);
  EXPECT_GT(latin.x, 0);
  // Without a font a CJK character is estimated at a full em: two at size 20 make 40.
  EXPECT_NEAR(cjk.x, 40, 1);
  auto renderer = SdlRenderer::Offscreen(100, 100, none);
  renderer->Clear({0, 0, 0, 1});
  renderer->Text("abcd", {0, 0}, 20, {1, 1, 1, 1});
  EXPECT_EQ(LitBox(renderer->ReadPixels()).lit, 0);
}

}  // namespace eng::test
