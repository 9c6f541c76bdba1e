#include "Pixels.h"
#include "platform/render/Shapes.h"
#include "platform/render/Sprite.h"

namespace eng::test {

namespace {

// A 2x2 sprite, red on its left half and blue on its right.
Sprite Halves(Vec2 pivot = {0.5f, 0.5f}) {
  Sprite s;
  s.size = {2, 2};
  s.pivot = pivot;
  Vec2 min = s.boxMin();
  Shapes::AddRoundedRect(s.mesh, min, {1, 2}, 0, {1, 0, 0, 1});
  Shapes::AddRoundedRect(s.mesh, min + Vec2{1, 0}, {1, 2}, 0, {0, 0, 1, 1});
  return s;
}

Sprite WhiteSquare() {
  Sprite s;
  s.size = {1, 1};
  Shapes::AddRoundedRect(s.mesh, s.boxMin(), {1, 1}, 0, {1, 1, 1, 1});
  return s;
}

// The four quadrants of a 100x100 rectangle: top-left, top-right, bottom-left, bottom-right.
const Vec2 kQuadrants[4] = {{25, 25}, {75, 25}, {25, 75}, {75, 75}};

}  // namespace

TEST_F(OffscreenTest, SpriteInRectAndMirrored) {
  Sprite s = Halves();
  s.DrawInRect(*renderer, {0, 0, 100, 100}, {1, 1, 1, 1});
  EXPECT_EQ(At(25, 50), kRed);
  EXPECT_EQ(At(75, 50), kBlue);
  SpriteDrawOptions flipped;
  flipped.flipX = true;
  s.DrawInRect(*renderer, {0, 0, 100, 100}, {1, 1, 1, 1}, flipped);
  EXPECT_EQ(At(25, 50), kBlue);
  EXPECT_EQ(At(75, 50), kRed);
}

TEST_F(OffscreenTest, SpriteTintMultipliesItsColours) {
  WhiteSquare().DrawInRect(*renderer, {0, 0, 100, 100}, {0, 1, 0, 1});
  EXPECT_EQ(At(50, 50), (Rgba{0, 255, 0, 255}));
}

TEST_F(OffscreenTest, WorldFlipMirrorsAboutThePivot) {
  // Pivot on the left edge: unflipped the sprite reaches right of its position, flipped left of it.
  Sprite s = Halves({0, 0.5f});
  Affine at = Affine::Translate({50, 50}) * Affine::Scale({20, -20});
  s.Draw(*renderer, at, {1, 1, 1, 1});
  EXPECT_EQ(At(60, 50), kRed);
  EXPECT_EQ(At(80, 50), kBlue);
  EXPECT_EQ(At(40, 50), kBlack);
  renderer->Clear({0, 0, 0, 1});
  SpriteDrawOptions flipped;
  flipped.flipX = true;
  s.Draw(*renderer, at, {1, 1, 1, 1}, flipped);
  EXPECT_EQ(At(40, 50), kRed);
  EXPECT_EQ(At(20, 50), kBlue);
  EXPECT_EQ(At(60, 50), kBlack);
}

struct FillCase {
  const char* name;
  SpriteFill fill;
  bool shown[4];  // top-left, top-right, bottom-left, bottom-right
};

class SpriteFillTest : public OffscreenTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(SpriteFillTest, ShowsTheFilledPart) {
  SpriteDrawOptions options;
  options.fill = GetParam().fill;
  WhiteSquare().DrawInRect(*renderer, {0, 0, 100, 100}, {1, 1, 1, 1}, options);
  Image image = renderer->ReadPixels();
  for (int q = 0; q < 4; ++q)
    EXPECT_EQ(PixelAt(image, kQuadrants[q].x, kQuadrants[q].y), GetParam().shown[q] ? kWhite : kBlack)
        << GetParam().name << " quadrant " << q;
}

INSTANTIATE_TEST_SUITE_P(
    Fills, SpriteFillTest,
    ::testing::Values(
        FillCase{"horizontal_half_from_left", {FillMethod::Horizontal, 0.5f, 0}, {true, false, true, false}},
        FillCase{"horizontal_half_from_right", {FillMethod::Horizontal, 0.5f, 1}, {false, true, false, true}},
        FillCase{
            "radial_quarter_from_top_clockwise", {FillMethod::Radial360, 0.25f, 2, true}, {false, true, false, false}},
        FillCase{"radial_quarter_from_top_anticlockwise",
                 {FillMethod::Radial360, 0.25f, 2, false},
                 {true, false, false, false}},
        FillCase{
            "radial_half_from_bottom_clockwise", {FillMethod::Radial360, 0.5f, 0, true}, {true, false, true, false}},
        FillCase{"radial_three_quarters_from_top", {FillMethod::Radial360, 0.75f, 2, true}, {false, true, true, true}},
        FillCase{"empty", {FillMethod::Radial360, 0, 2, true}, {false, false, false, false}},
        FillCase{"full", {FillMethod::Radial360, 1, 2, true}, {true, true, true, true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OffscreenTest, TextureOffsetScrollsAndWraps) {
  Sprite s = Halves();
  SpriteDrawOptions options;
  options.textureOffset = {0.5f, 0};
  s.DrawInRect(*renderer, {0, 0, 100, 100}, {1, 1, 1, 1}, options);
  EXPECT_EQ(At(25, 50), kBlue);
  EXPECT_EQ(At(75, 50), kRed);
  // A quarter turn: the strip moves left by a quarter and wraps in at the right, staying in its box.
  renderer->Clear({0, 0, 0, 1});
  options.textureOffset = {1.25f, 0};
  s.DrawInRect(*renderer, {10, 0, 80, 100}, {1, 1, 1, 1}, options);
  EXPECT_EQ(At(15, 50), kRed);   // the red half's right part
  EXPECT_EQ(At(45, 50), kBlue);  // blue starts a quarter earlier
  EXPECT_EQ(At(85, 50), kRed);   // red wrapped in
  EXPECT_EQ(At(5, 50), kBlack);
  EXPECT_EQ(At(95, 50), kBlack);
}

}  // namespace eng::test
