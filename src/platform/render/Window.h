#pragma once
#include <memory>
#include <string>

#include "platform/core/Vec2.h"

struct SDL_Window;
union SDL_Event;

namespace eng {

struct WindowOptions {
  Vec2 size{1280, 720};
  std::string title = "Skirmora";
  bool fullscreen = false;
};

// The desktop window: resizable, starts at 1280x720; F11 switches full screen. The game area keeps
// 16:9 inside it (the renderer letterboxes).
class Window {
 public:
  // True when a real display answers. SDL falls back to drivers that open no visible window (an
  // off-screen one, for a DISPLAY with no server behind it); those count as no display.
  static bool DisplayAvailable();
  // Null (with a log line) when there is no display.
  static std::unique_ptr<Window> Open(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* sdl() const { return window_; }
  bool fullscreen() const { return fullscreen_; }
  void SetFullscreen(bool on);
  // Applies an F11 seen by the event pump since the last call.
  void ApplyRequests();

 private:
  explicit Window(SDL_Window* window, bool fullscreen);
  static int Watch(void* self, SDL_Event* event);

  SDL_Window* window_;
  bool fullscreen_;
  bool toggleRequested_ = false;
};

}  // namespace eng
