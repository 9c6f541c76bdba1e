/*
 * Draws a canvas into a RecordingRenderer and compares the recorded triangles and text calls with
 * pixel values worked out by hand. Elements are placed in canvas units, and the fixture's canvas
 * turns three units into two pixels, so expected sizes are two thirds of those set. Shapes are
 * checked by total area and by whether chosen points lie in some triangle. The renderer keeps
 * adding to its lists, so a test that draws again either resets it or counts both draws.
 */
#include "RecordingRenderer.h"
#include "UiFixture.h"
#include "platform/ui/Label.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiPainter.h"

namespace eng {
namespace {

bool Covers(const RecordingRenderer& r, Vec2 p) {
  for (const auto& t : r.triangles) {
    // The cross product is twice the triangle's area. A triangle whose corners coincide would give
    // zero in all three edge tests below and so count as covering every point.
    if (std::abs(Vec2::Cross(t.p[1] - t.p[0], t.p[2] - t.p[0])) < 1e-3f) continue;  // clipping leaves slivers
    float d1 = Vec2::Cross(t.p[1] - t.p[0], p - t.p[0]);
    float d2 = Vec2::Cross(t.p[2] - t.p[1], p - t.p[1]);
    float d3 = Vec2::Cross(t.p[0] - t.p[2], p - t.p[2]);
    // A point is inside when the three signs do not disagree, so either winding works and a point
    // on an edge counts as covered.
    bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    if (!(neg && pos)) return true;
  }
  return false;
}

using DrawTest = UiFixture;

TEST_F(DrawTest, FilledImagesCoverTheirShare) {
  // A 600 x 600 unit image at the centre: 400 x 400 pixels from (440, 160).
  UiImage* image = Element("Fill", nullptr, {0, 0}, {600, 600})->AddComponent<UiImage>();
  // For example, (0.75, 0.75) gives pixel (740, 260): 300 right of the left edge and 100 below the
  // top.
  auto at = [](float u, float v) { return Vec2{440 + 400 * u, 160 + 400 * (1 - v)}; };  // v counts up
  struct Case {
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    // A negative x means there is no such point to check, as when the fill covers everything or
    // nothing.
    Vec2 inside, outside;  // fractions of the image, from its lower left
  };
  const Case cases[] = {
      {FillMethod::None, 0, true, 0.3f, {0.9f, 0.9f}, {-1, -1}},
      {FillMethod::Horizontal, 0, true, 0.3f, {0.1f, 0.5f}, {0.5f, 0.5f}},
      {FillMethod::Horizontal, 1, true, 0.3f, {0.9f, 0.5f}, {0.5f, 0.5f}},
      {FillMethod::Radial360, 2, true, 0.25f, {0.75f, 0.75f}, {0.25f, 0.75f}},   // top, clockwise: top right
      {FillMethod::Radial360, 2, false, 0.25f, {0.25f, 0.75f}, {0.75f, 0.75f}},  // anticlockwise: top left
      {FillMethod::Radial360, 0, true, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},      // bottom, clockwise: left half
      {FillMethod::Radial360, 1, true, 0.75f, {0.5f, 0.25f}, {0.75f, 0.75f}},    // right, clockwise: all but top right
      {FillMethod::Radial360, 3, true, 0, {-1, -1}, {0.5f, 0.5f}},
  };
  for (const Case& c : cases) {
    image->fill = {c.method, c.amount, c.origin, c.clockwise};
    // A new recorder for each case keeps the area from adding up over the cases.
    RecordingRenderer r;
    canvas->DrawOverlay(r);
    // None draws the whole image whatever the amount, so its 0.3 must not shrink the expected
    // area. A radial 0.25 expects 40000 of the 160000 pixels.
    float share = c.method == FillMethod::None ? 1 : c.amount;
    SCOPED_TRACE(static_cast<int>(c.method) * 100 + c.origin * 10 + (c.clockwise ? 1 : 0));
    EXPECT_NEAR(r.Area(), share * 400 * 400, 1.0f);
    if (c.inside.x >= 0) {
      EXPECT_TRUE(Covers(r, at(c.inside.x, c.inside.y)));
    }
    if (c.outside.x >= 0) {
      EXPECT_FALSE(Covers(r, at(c.outside.x, c.outside.y)));
    }
  }
}

TEST_F(DrawTest, PreservedAspectCentresTheSpriteInItsBox) {
  UiImage* image = Element("Tall", nullptr, {0, 0}, {600, 300})->AddComponent<UiImage>();
  Sprite square = UiPainter::WhiteBox();
  // The image holds only a pointer, so the local sprite has to stay alive through the draw below.
  image->sprite = &square;
  image->preserveAspect = true;
  RecordingRenderer r;
  canvas->DrawOverlay(r);
  EXPECT_NEAR(r.Area(), 200 * 200, 1.0f);  // 300 x 300 units of a 600 x 300 box
  EXPECT_TRUE(Covers(r, {640, 360}));
  // The box spans x 440 to 840 and the centred sprite only 540 to 740, so 460 is in the box but
  // beside the sprite.
  EXPECT_FALSE(Covers(r, {460, 360}));
}

TEST_F(DrawTest, LabelsScaleTheirTextWithCanvasAndElement) {
  GameObject* o = Element("Title", nullptr, {0, 300}, {900, 120});
  Label* label = o->AddComponent<Label>();
  label->text = "X<size=45>2</size> REWARD";
  label->fontSize = 60;
  label->alignment = TextAlign::UpperLeft;
  RecordingRenderer r;
  canvas->DrawOverlay(r);
  ASSERT_EQ(r.texts.size(), 1u);
  EXPECT_EQ(r.texts[0].text, "X<size=30>2</size> REWARD");  // tag sizes scale like the font
  // 60 units x 2/3 = 40 pixels. The box is 900 x 2/3 = 600 wide and starts at 640 - 300 = 340.
  EXPECT_EQ(r.texts[0].pixelSize, 40);
  EXPECT_NEAR(r.texts[0].box.x, 340, 1e-3);
  EXPECT_NEAR(r.texts[0].box.w, 600, 1e-3);
  EXPECT_EQ(r.texts[0].align, TextAlign::UpperLeft);

  o->transform().SetLocalScale({0.5f, 0.5f});
  r.Reset();
  canvas->DrawOverlay(r);
  EXPECT_EQ(r.texts.at(0).pixelSize, 20);
  EXPECT_EQ(r.texts.at(0).text, "X<size=15>2</size> REWARD");
  // The font comes to 60 x 2/3 x 0.01 = 0.4 of a pixel, too small for a text call.
  o->transform().SetLocalScale({0.01f, 0.01f});  // a banner scaling in from nothing
  r.Reset();
  canvas->DrawOverlay(r);
  EXPECT_TRUE(r.texts.empty());
}

TEST(LabelMarkupTest, OnlyWellFormedSizeTagsAreScaled) {
  struct Case {
    const char* in;
    const char* out;
  };
  // At 2/3, 45 becomes 30 and 3 becomes 2, while 1 would be 0.67 and stays 1. Tags with no number,
  // a stray letter, seven digits or no closing bracket come back unchanged.
  const Case cases[] = {
      {"<size=45>a</size>", "<size=30>a</size>"},
      {"<size=1>tiny", "<size=1>tiny"},  // never below one pixel
      {"<size=>a", "<size=>a"},
      {"<size=4x>", "<size=4x>"},
      {"<size=9999999>", "<size=9999999>"},
      {"<size=45", "<size=45"},
      {"<color=#FF0000>r</color> <size=3>", "<color=#FF0000>r</color> <size=2>"},
  };
  for (const Case& c : cases) EXPECT_EQ(Label::ScaleSizeTags(c.in, 2.0f / 3), c.out) << c.in;
}

TEST_F(DrawTest, RawImagesMakeTheirTextureOncePerPicture) {
  RawImage* avatar = Element("Avatar", nullptr, {0, 0}, {300, 300})->AddComponent<RawImage>();
  RecordingRenderer r;
  canvas->DrawOverlay(r);
  EXPECT_TRUE(r.triangles.empty());
  avatar->SetImage({2, 2, std::vector<uint8_t>(16, 255)});
  canvas->DrawOverlay(r);
  canvas->DrawOverlay(r);
  EXPECT_EQ(r.texturesMade, 1);
  // Two draws without a reset, at two triangles each, share the one texture.
  ASSERT_EQ(r.triangles.size(), 4u);
  EXPECT_NE(r.triangles[0].texture, nullptr);
  // 4 x 4 pixels of four bytes would need 64. The mismatch also drops the earlier picture instead
  // of leaving it on show.
  avatar->SetImage({4, 4, std::vector<uint8_t>(5, 0)});  // pixels that do not match the size
  r.Reset();
  canvas->DrawOverlay(r);
  EXPECT_TRUE(r.triangles.empty());
  EXPECT_FALSE(avatar->hasImage());
}

}  // namespace
}  // namespace eng
