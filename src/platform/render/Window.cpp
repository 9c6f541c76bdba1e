/*
 * Opens the SDL window and keeps its full-screen state. F11 is only noted as a flag while SDL
 * handles events; the switch itself happens when ApplyRequests is called. Every successful video
 * start is matched by one SDL_QuitSubSystem, either on a failed path or in the destructor.
 */
#include "platform/render/Window.h"

#include <SDL2/SDL.h>

#include <cstring>

#include "platform/core/Log.h"

namespace eng {

namespace {

bool RealVideoDriver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

}  // namespace

bool Window::DisplayAvailable() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  // Read before the quit below, which may shut the driver down.
  bool real = RealVideoDriver();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return real;
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Warn("no display: {}", SDL_GetError());
    return nullptr;
  }
  if (!RealVideoDriver()) {
    Log::Warn("no display: only SDL's '{}' video driver answered", SDL_GetCurrentVideoDriver());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  SDL_Window* w = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   static_cast<int>(options.size.x), static_cast<int>(options.size.y), flags);
  if (!w) {
    Log::Warn("cannot open a window: {}", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_SetWindowMinimumSize(w, 320, 180);
  return std::unique_ptr<Window>(new Window(w, options.fullscreen));
}

Window::Window(SDL_Window* window, bool fullscreen) : window_(window), fullscreen_(fullscreen) {
  // The input system owns the event queue; a watch sees F11 without taking the key from the game.
  SDL_AddEventWatch(&Window::Watch, this);
}

Window::~Window() {
  // The same function and pointer as at registration; removing the watch first means no event can
  // reach a destroyed Window.
  SDL_DelEventWatch(&Window::Watch, this);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::Watch(void* self, SDL_Event* event) {
  // Holding the key sends repeats, which would otherwise ask for a switch again and again.
  if (event->type == SDL_KEYDOWN && event->key.keysym.sym == SDLK_F11 && !event->key.repeat)
    static_cast<Window*>(self)->toggleRequested_ = true;
  return 1;
}

void Window::SetFullscreen(bool on) {
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warn("cannot switch full screen: {}", SDL_GetError());
    return;
  }
  // Reached only on success, so after a failure the flag still describes the window and the next
  // F11 tries the same switch.
  fullscreen_ = on;
}

void Window::ApplyRequests() {
  if (!toggleRequested_) return;
  // A flag, not a count: two presses between calls cause one switch.
  toggleRequested_ = false;
  SetFullscreen(!fullscreen_);
}

}  // namespace eng
