#include <SDL2/SDL.h>

#include "Pixels.h"
#include "platform/render/FrameCache.h"
#include "platform/render/Shapes.h"
#include "platform/render/Window.h"

namespace eng::test {

namespace {

// A window drawn in software (as on a desktop without a GPU), resized so the game area is scaled
// and letterboxed in it. Needs a display; skipped without one.
class SoftwareWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Window::DisplayAvailable()) GTEST_SKIP() << "no display";
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    window = Window::Open({});
    if (!window) GTEST_SKIP() << "no window";
    renderer = SdlRenderer::ForWindow(window->sdl(), {160, 90});
    ASSERT_TRUE(renderer);
    ASSERT_TRUE(renderer->KeepsOutput());
  }
  void TearDown() override {
    renderer.reset();
    window.reset();
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
  }
  // True once the renderer draws at the new size (it learns it from the window's events).
  bool Resize(int w, int h) {
    SDL_SetWindowSize(window->sdl(), w, h);
    for (int tries = 0; tries < 200; ++tries) {
      SDL_PumpEvents();
      int ow = 0, oh = 0;
      SDL_GetRendererOutputSize(renderer->sdl(), &ow, &oh);
      if (ow == w && oh == h) return true;
      SDL_Delay(10);
    }
    return false;
  }
  // A frame through the frame cache: a clipped quad and a small one whose place changes.
  void Frame(FrameCache& cache, float squareX) {
    cache.Begin();
    cache.SetClip(std::nullopt);
    cache.Clear({0, 0, 1, 1});
    cache.SetClip(PixelRect{20, 20, 40, 20});
    Shapes::FillRect(cache, {10, 10, 100, 60}, {1, 0, 0, 1});  // shows as 20..60 x 20..40
    cache.SetClip(std::nullopt);
    Shapes::FillRect(cache, {squareX, 60, 10, 10}, {0, 1, 0, 0.5f});
    cache.Finish();
  }

  std::unique_ptr<Window> window;
  std::unique_ptr<SdlRenderer> renderer;
};

}  // namespace

TEST_F(SoftwareWindowTest, ShapesAndClipsLandInTheScaledGameAreaAndOnlyTheChangeIsRedrawn) {
  struct Case {
    int w, h;
    float scale;  // window pixels per game pixel
  };
  // As large as the window starts, twice, pillarboxed, letterboxed, and at a scale between pixels.
  for (Case c : {Case{1280, 720, 8}, Case{320, 180, 2}, Case{400, 180, 2}, Case{320, 240, 2}, Case{400, 225, 2.5f}}) {
    if (!Resize(c.w, c.h)) GTEST_SKIP() << "the window manager kept the window from " << c.w << "x" << c.h;
    FrameCache cache(*renderer);
    for (float squareX : {100.0f, 100.0f, 100.0f, 120.0f}) {
      Frame(cache, squareX);
      Image image = renderer->ReadPixels();  // the game area at the window's resolution
      ASSERT_EQ(image.width, static_cast<int>(160 * c.scale)) << c.w << "x" << c.h;
      auto at = [&](float x, float y) {
        return PixelAt(image, static_cast<int>(x * c.scale), static_cast<int>(y * c.scale));
      };
      EXPECT_EQ(at(40, 30), kRed) << c.w << "x" << c.h << ": inside the clip";
      EXPECT_EQ(at(15, 30), kBlue) << c.w << "x" << c.h << ": left of the clip";
      EXPECT_EQ(at(40, 45), kBlue) << c.w << "x" << c.h << ": below the clip";
      EXPECT_TRUE(Near(at(squareX + 5, 65), {0, 128, 127, 255}, 2)) << c.w << "x" << c.h << ": the translucent square";
      float old = squareX == 100 ? 120 : 100;
      EXPECT_EQ(at(old + 5, 65), kBlue) << c.w << "x" << c.h << ": where the square is not";
    }
    EXPECT_LT(cache.redrawnShare(), 0.1f) << "the square's move is drawn again, not the frame";
  }
}

}  // namespace eng::test
