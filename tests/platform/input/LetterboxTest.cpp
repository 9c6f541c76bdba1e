#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "platform/render/RenderModule.h"

namespace eng {

// A real window on SDL's dummy video driver (no display needed; unlike the off-screen driver it loads
// no EGL, which leaks at exit), wider than 16:9: the game area is letterboxed in its middle and
// touches arrive in the game's own 1280x720 pixels.
TEST(Letterbox, WindowPointsMapIntoTheSixteenByNineOutput) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  Engine engine({.headless = false});
  RenderSystem* render = InstallRender(engine, {.headless = false, .windowSize = {1280, 720}});
  if (!render->windowed()) GTEST_SKIP() << "no dummy video driver";
  Input* input = InstallInput(engine, false);
  SDL_SetWindowSize(render->window()->sdl(), 1600, 720);
  render->Render();  // lets the renderer see the new size
  EXPECT_EQ(render->outputSize(), (Vec2{1280, 720}));

  auto click = [&](int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = SDL_GetWindowID(render->window()->sdl());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    SDL_PushEvent(&e);
    input->PollInput();
    EXPECT_EQ(input->touches().size(), 1u);
    Vec2 at = input->touches().empty() ? Vec2{-1, -1} : input->touches()[0].position;
    input->PollInput();  // the release
    input->PollInput();
    return at;
  };
  EXPECT_EQ(click(800, 360), (Vec2{640, 360}));  // the window's centre is the game's centre
  EXPECT_EQ(click(160, 0), (Vec2{0, 0}));        // the game area starts past the left bar
  EXPECT_EQ(click(1439, 719), (Vec2{1279, 719}));

  // F11 switches full screen: the window sees the key through its own watch.
  SDL_Event f11{};
  f11.type = SDL_KEYDOWN;
  f11.key.keysym.sym = SDLK_F11;
  SDL_PushEvent(&f11);
  input->PollInput();
  render->Render();
  EXPECT_TRUE(render->window()->fullscreen());

  SDL_Event close{};
  close.type = SDL_QUIT;
  SDL_PushEvent(&close);
  input->PollInput();
  EXPECT_TRUE(engine.quitRequested());
}

}  // namespace eng
