/*
 * Draws shapes and triangles into an off-screen renderer and reads pixels back to see what was
 * covered. The parameterised shape cases pair a draw function with points that must be red or
 * still black, while the fixture tests check blending, clipping, index checks and textures. The
 * last two tests use no fixture: one lets a texture outlive its renderer, the other welds a mesh
 * and compares it corner by corner with a copy taken before.
 */
#include <functional>
#include <vector>

#include "Pixels.h"
#include "platform/render/Mesh.h"
#include "platform/render/Shapes.h"

namespace eng::test {

namespace {

// One shape and the points that decide it. Points sit at least a pixel from an edge, so the case
// does not hang on which side of an edge a pixel centre is counted.
struct ShapeCase {
  const char* name;
  std::function<void(Renderer&)> draw;
  std::vector<Vec2> inside, outside;
};

// The drawing colour as floats; kRed is its counterpart for comparing pixels read back.
const Color kRedColor{1, 0, 0, 1};

}  // namespace

class ShapesTest : public OffscreenTest, public ::testing::WithParamInterface<ShapeCase> {};

// Nothing is cleared here, so the outside points rely on the fixture handing over a black target.
TEST_P(ShapesTest, FillsInsideAndLeavesOutside) {
  const ShapeCase& c = GetParam();
  c.draw(*renderer);
  Image image = renderer->ReadPixels();
  for (Vec2 p : c.inside) EXPECT_EQ(PixelAt(image, p.x, p.y), kRed) << c.name << " inside at " << p.x << "," << p.y;
  for (Vec2 p : c.outside) EXPECT_EQ(PixelAt(image, p.x, p.y), kBlack) << c.name << " outside at " << p.x << "," << p.y;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapesTest,
    ::testing::Values(ShapeCase{"square",
                                [](Renderer& r) {
                                  Shapes::FillRect(r, {20, 20, 40, 40}, kRedColor);
                                },
                                {{40, 40}, {21, 21}, {58, 58}},
                                {{18, 40}, {62, 40}, {40, 18}, {40, 62}}},
                      // Radius 30 about (50, 50): 28 px out is in, 32 px out is not, along an axis and a diagonal.
                      ShapeCase{"circle edge",
                                [](Renderer& r) {
                                  Shapes::FillCircle(r, {50, 50}, 30, kRedColor);
                                },
                                {{50, 50}, {78, 50}, {50, 22}, {69, 69}},
                                {{82, 50}, {50, 18}, {73, 73}}},
                      // An L: the notch at the top right must stay empty, which a convex fan would fill.
                      ShapeCase{"concave polygon",
                                [](Renderer& r) {
                                  // The notch spans x 40 to 90 and y 10 to 60, so the outside
                                  // points (70, 30) and (60, 50) both lie in it.
                                  const Vec2 l[] = {{10, 10}, {40, 10}, {40, 60}, {90, 60}, {90, 90}, {10, 90}};
                                  Shapes::FillPolygon(r, l, kRedColor);
                                },
                                {{20, 20}, {20, 80}, {80, 75}},
                                {{70, 30}, {60, 50}}},
                      ShapeCase{"rounded corners",
                                [](Renderer& r) {
                                  // The top left corner's circle is centred on (30, 30) with
                                  // radius 20. (11, 11) is about 27 from it and stays empty, while
                                  // (50, 11) lies on the straight part of the top edge and is
                                  // filled.
                                  Shapes::FillRoundedRect(r, {10, 10, 80, 60}, 20, kRedColor);
                                },
                                {{50, 11}, {11, 40}, {50, 40}},
                                {{11, 11}, {88, 68}}},
                      ShapeCase{"polyline width",
                                [](Renderer& r) {
                                  // Width 10 reaches 5 to each side: the first leg covers y 45 to
                                  // 55 and the second x 45 to 55. (50, 50) checks the join, and
                                  // (70, 50) that the first leg stops at the turn.
                                  const Vec2 line[] = {{10, 50}, {50, 50}, {50, 90}};
                                  Shapes::Polyline(r, line, 10, kRedColor);
                                },
                                {{30, 47}, {30, 53}, {47, 70}, {53, 70}, {50, 50}},
                                {{30, 42}, {30, 58}, {42, 70}, {58, 70}, {70, 50}}}),
    [](const auto& info) {
      std::string n = info.param.name;
      // GoogleTest takes only letters, digits and underscores in a parameter name, so "circle
      // edge" becomes "circle_edge".
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

TEST_F(OffscreenTest, TranslucentColourBlendsOverWhatIsThere) {
  Shapes::FillRect(*renderer, {0, 0, 100, 100}, {0, 0, 1, 1});
  Shapes::FillRect(*renderer, {0, 0, 100, 100}, {1, 0, 0, 0.5f});
  // An alpha of 0.5 rounds to 128 of 255, leaving 127 parts of the blue beneath; Near allows for
  // rounding.
  EXPECT_TRUE(Near(At(50, 50), {128, 0, 127, 255})) << At(50, 50);
}

TEST_F(OffscreenTest, ClipKeepsDrawingInsideAndEmptyClipHidesAll) {
  renderer->SetClip(PixelRect{0, 0, 50, 100});
  Shapes::FillRect(*renderer, {0, 0, 100, 100}, {1, 0, 0, 1});
  EXPECT_EQ(At(25, 50), kRed);
  EXPECT_EQ(At(75, 50), kBlack);
  // A clip of no size must hide everything rather than count as no clip. The blue fill therefore
  // changes nothing, and (10, 10) keeps the red of the first fill.
  renderer->SetClip(PixelRect{10, 10, 0, 0});
  Shapes::FillRect(*renderer, {0, 0, 100, 100}, {0, 0, 1, 1});
  EXPECT_EQ(At(75, 50), kBlack);
  EXPECT_EQ(At(10, 10), kRed);
}

TEST_F(OffscreenTest, TrianglesWithIndicesOutsideTheVerticesAreRefused) {
  const Vertex v[3] = {{{0, 0}, {1, 0, 0, 1}, {}}, {{100, 0}, {1, 0, 0, 1}, {}}, {{0, 100}, {1, 0, 0, 1}, {}}};
  // Index 7 has no vertex among the three. (10, 10) lies inside the triangle those vertices form,
  // so black there shows that nothing was drawn.
  const int bad[3] = {0, 1, 7};
  renderer->Triangles(v, bad);
  EXPECT_EQ(At(10, 10), kBlack);
}

TEST_F(OffscreenTest, TexturedTrianglesShowThePicture) {
  Image picture{2, 1, {255, 0, 0, 255, 0, 0, 255, 255}};
  auto texture = renderer->CreateTexture(picture);
  ASSERT_TRUE(texture);
  const Vertex v[4] = {{{0, 0}, {}, {0, 0}}, {{100, 0}, {}, {1, 0}}, {{100, 100}, {}, {1, 1}}, {{0, 100}, {}, {0, 1}}};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  renderer->Triangles(v, idx, texture.get());
  // The points are near the outer edges, away from the middle where filtering could mix the two
  // texels; the wide tolerance allows for some mixing.
  EXPECT_TRUE(Near(At(5, 50), kRed, 40)) << At(5, 50);
  EXPECT_TRUE(Near(At(95, 50), kBlue, 40)) << At(95, 50);
  EXPECT_FALSE(renderer->CreateTexture(Image{2, 2, {1, 2, 3}}));  // pixels do not match the size
}

TEST(SdlRendererLifetime, TextureOutlivingItsRendererIsHarmless) {
  std::shared_ptr<Texture> kept;
  {
    auto renderer = SdlRenderer::Offscreen(8, 8);
    // The texture is kept past the end of this scope, where the renderer is destroyed, and its
    // size must still be readable.
    kept = renderer->CreateTexture(Image{1, 1, {1, 2, 3, 4}});
  }
  EXPECT_EQ(kept->width(), 1);
  kept.reset();  // must not free through the destroyed renderer
}

// Two triangles of a quad share their diagonal; a corner at the same place in another colour stays apart.
TEST(MeshWeld, SharesOnlyCornersAlikeInEveryBitAndKeepsEachTriangle) {
  const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  Mesh mesh;
  mesh.AddTriangle({{0, 0}, red}, {{1, 0}, red}, {{1, 1}, red});
  mesh.AddTriangle({{0, 0}, red}, {{1, 1}, red}, {{0, 1}, blue});
  mesh.AddTriangle({{0, 1}, red}, {{0, 0}, red}, {{1, 1}, red});
  Mesh before = mesh;
  mesh.Weld();
  // Nine corners come down to five: red at (0, 0), (1, 0), (1, 1) and (0, 1), and blue at (0, 1).
  EXPECT_EQ(mesh.vertices.size(), 5u);
  ASSERT_EQ(mesh.indices.size(), before.indices.size());
  for (size_t i = 0; i < mesh.indices.size(); ++i) {
    // Welding renumbers the vertices, so corners are compared through the indices and not by
    // vertex position in the array.
    const MeshVertex& got = mesh.vertices[static_cast<size_t>(mesh.indices[i])];
    const MeshVertex& want = before.vertices[static_cast<size_t>(before.indices[i])];
    EXPECT_EQ(got.position, want.position) << "corner " << i;
    EXPECT_EQ(got.color, want.color) << "corner " << i;
  }
}

}  // namespace eng::test
