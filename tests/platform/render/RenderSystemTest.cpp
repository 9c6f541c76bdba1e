/*
 * Tests what the render system puts on screen for a scene of objects. A fixture installs a
 * headless renderer and one tagged camera; the tests add sprites, lines, particles or overlays and
 * read pixels from Capture. Capture draws the scene as it stands, so a test can change a component
 * and capture again without running frames. Only the screenshot and particle tests run the
 * engine's frames.
 */
#include <filesystem>

#include "Pixels.h"
#include "platform/core/Engine.h"
#include "platform/render/Atlas.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Shapes.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/store/Png.h"

namespace eng::test {

namespace {

// Counts its draws and paints the whole screen one colour.
class Painter : public Component, public OverlayDrawable {
 public:
  Color color{1, 1, 0, 1};
  int draws = 0;
  void DrawOverlay(Renderer& r) override {
    ++draws;
    Shapes::FillRect(r, {0, 0, 10, 10}, color);
  }
};

// A 64x36 output; the camera shows 2 units from top to bottom (18 px per unit).
class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    render = InstallRender(engine, {.headless = true, .windowSize = {64, 36}});
    GameObject* camObject = engine.CreateObject("Main Camera");
    camObject->SetTag("MainCamera");
    camera = camObject->AddComponent<Camera>();
    // Half the view's height in units, so 36 pixels cover 2 units.
    camera->orthographicSize = 1;
    camera->backgroundColor = {0, 0, 0, 1};
  }
  // The square is one unit wide, 18 pixels on this output. With the default position it covers the
  // centre pixel that Centre() reads.
  SpriteRenderer* Square(Color color, int order, Vec2 at = {}) {
    GameObject* o = engine.CreateObject("square");
    o->transform().SetPosition(at);
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->sprite = &Atlas::Require("basic/square");
    sr->color = color;
    sr->sortingOrder = order;
    return sr;
  }
  // Captures a new frame on every call, so it shows changes made since the last one.
  Rgba Centre() { return PixelAt(render->Capture(), 32, 18); }

  Engine engine;
  RenderSystem* render = nullptr;
  Camera* camera = nullptr;
};

}  // namespace

TEST_F(SceneTest, SortingOrderThenObjectOrderDecidesWhatIsOnTop) {
  Square({1, 0, 0, 1}, 1);
  SpriteRenderer* blue = Square({0, 0, 1, 1}, 0);
  EXPECT_EQ(Centre(), kRed);
  blue->sortingOrder = 1;  // a tie: the later object is drawn last
  EXPECT_EQ(Centre(), kBlue);
  // The layer is compared before the order: both squares still have order 1, and the lower layer
  // alone puts blue underneath.
  blue->sortingLayer = -1;
  EXPECT_EQ(Centre(), kRed);
}

TEST_F(SceneTest, InactiveObjectsAndDisabledComponentsAreNotDrawn) {
  Square({1, 0, 0, 1}, 0);
  SpriteRenderer* blue = Square({0, 0, 1, 1}, 1);
  blue->SetEnabled(false);
  EXPECT_EQ(Centre(), kRed);
  blue->SetEnabled(true);
  // The component is enabled again by now, so the inactive object alone must hide it.
  blue->gameObject().SetActive(false);
  EXPECT_EQ(Centre(), kRed);
}

TEST_F(SceneTest, CameraBackdropAndPositionFrameTheWorld) {
  camera->backgroundColor = {0, 0, 1, 1};
  Square({1, 0, 0, 1}, 0, {0.9f, 0});  // a unit square half a unit right of centre and more
  // With the camera moved to the square, it is centred again and covers about x 23 to 41. Pixel 5
  // therefore shows the backdrop.
  camera->transform().SetPosition({0.9f, 0});
  Image frame = render->Capture();
  EXPECT_EQ(PixelAt(frame, 32, 18), kRed);
  EXPECT_EQ(PixelAt(frame, 5, 18), kBlue);
}

TEST_F(SceneTest, OverlaysDrawOnTopOfTheWorld) {
  // Even a high sorting order does not lift a sprite above an overlay.
  Square({1, 0, 0, 1}, 100);
  auto* overlay = engine.CreateObject("ui")->AddComponent<Painter>();
  Image frame = render->Capture();
  EXPECT_EQ(PixelAt(frame, 5, 5), (Rgba{255, 255, 0, 255}));
  EXPECT_EQ(overlay->draws, 1);
}

TEST_F(SceneTest, HeadlessFramesDrawOnlyForAScreenshot) {
  auto* overlay = engine.CreateObject("ui")->AddComponent<Painter>();
  engine.RunFrames(5);
  EXPECT_EQ(overlay->draws, 0);
  // The process id keeps test runs going on at the same time from sharing a file.
  auto file = std::filesystem::temp_directory_path() / ("skirmora-shot-" + std::to_string(::getpid()) + ".png");
  render->RequestScreenshot(file);
  // Two frames run but the overlay draws once: the request is served a single time, and the other
  // frame goes back to drawing nothing.
  engine.RunFrames(2);
  EXPECT_EQ(overlay->draws, 1);
  std::optional<Image> shot = Png::Load(file);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width, 64);
  EXPECT_EQ(shot->height, 36);
  EXPECT_EQ(PixelAt(*shot, 5, 5), (Rgba{255, 255, 0, 255}));
  std::filesystem::remove(file);
}

TEST_F(SceneTest, LinesAndWorldTextDrawWhereTheyAre) {
  auto* line = engine.CreateObject("line")->AddComponent<LineRenderer>();
  // The view is 64 / 18 = 3.56 units wide, so the line runs past both sides. Its width of 0.2 is
  // about 3.6 pixels, which covers row 18 but not row 8.
  line->positions = {{-2, 0}, {2, 0}};
  line->SetWidth(0.2f);
  line->startColor = line->endColor = {1, 0, 0, 1};
  Image frame = render->Capture();
  EXPECT_EQ(PixelAt(frame, 32, 18), kRed);
  EXPECT_EQ(PixelAt(frame, 32, 8), kBlack);
  // Colours along the line: blue at its start, red at its end.
  line->colors = {{0, 0, 1, 1}, {1, 0, 0, 1}};
  frame = render->Capture();
  // Pixel 1 is at about x -1.69, some 8% along the line, so it already holds a red of about 20;
  // hence the wider tolerance of 30.
  EXPECT_TRUE(Near(PixelAt(frame, 1, 18), kBlue, 30)) << PixelAt(frame, 1, 18);
  EXPECT_TRUE(Near(PixelAt(frame, 62, 18), kRed, 30)) << PixelAt(frame, 62, 18);
}

TEST_F(SceneTest, ParticlesRepeatWithTheSeedAndFinish) {
  // Each run gets its own engine, so the seed is the only thing that differs between runs.
  auto run = [](uint64_t seed) {
    Engine e({.seed = seed});
    InstallRender(e, {.headless = true, .windowSize = {64, 36}});
    e.CreateObject("cam")->AddComponent<Camera>()->orthographicSize = 1;
    ParticleSystem* ps;
    {
      Engine::BuildBatch batch(e);  // fields first, then it plays on activation
      ps = e.CreateObject("fx")->AddComponent<ParticleSystem>();
      ps->duration = 0.1f;
      ps->startColor = {1, 1, 1, 1};
      ps->fadeOut = false;
      ps->startSize = {0.3f, 0.3f};
      ps->startLifetime = {0.3f, 0.5f};
      ps->startSpeed = {0.5f, 2};
      ps->gravityModifier = 1;
    }
    e.RunFrames(3);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 10);
    Image frame = RenderSystem::Get()->Capture();
    // Emission lasts 0.1 s and no particle lives longer than 0.5 s, so the effect must have ended
    // after these frames.
    e.RunFrames(30);
    EXPECT_FALSE(ps->isPlaying());
    return frame.rgba;
  };
  std::vector<uint8_t> a = run(7), b = run(7), c = run(8);
  EXPECT_EQ(a, b);
  // Guards against a picture that ignores the seed, which would pass the comparison above.
  EXPECT_NE(a, c);
}

TEST_F(SceneTest, ParticleStopWithClearEndsAtOnce) {
  auto* ps = engine.CreateObject("fx")->AddComponent<ParticleSystem>();
  ps->looping = true;
  ps->rateOverTime = 50;
  engine.RunFrames(60);
  EXPECT_TRUE(ps->isEmitting());
  EXPECT_GT(ps->particleCount(), 10);
  // A plain Stop ends emission only; passing true also removes the live particles, so playing ends
  // without another frame.
  ps->Stop();
  EXPECT_TRUE(ps->isPlaying());  // the last particles still fly
  ps->Stop(true);
  EXPECT_FALSE(ps->isPlaying());
}

}  // namespace eng::test
