#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Vec2.h"
#include "platform/render/CastCache.h"
#include "platform/render/Drawable.h"
#include "platform/render/FrameCache.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/store/Image.h"

namespace eng {

struct RenderOptions {
  bool headless = true;
  // The game's output size (the letterboxed 16:9 area) and the window's first size.
  Vec2 windowSize{1280, 720};
  std::string title = "Skirmora";
  bool fullscreen = false;
};

// Draws each frame: the main camera's background, every active WorldDrawable through it (lowest
// sortingLayer, then sortingOrder, then object order first), then every active OverlayDrawable by
// overlayOrder, then presents. Headless it draws into memory, and only for a requested screenshot or
// capture, so simulations pay nothing for it. Without a display it falls back to headless drawing.
class RenderSystem : public EngineSystem {
 public:
  explicit RenderSystem(const RenderOptions& options);
  ~RenderSystem() override;
  static RenderSystem* Get();  // the live render system, or null

  Renderer& renderer() { return *renderer_; }
  // The frame's drawing with its unchanged part kept as a picture; null on the null renderer.
  const FrameCache* frameCache() const { return frameCache_.get(); }
  Window* window() const { return window_.get(); }
  bool windowed() const { return window_ != nullptr; }
  Vec2 outputSize() const { return renderer_->OutputSize(); }

  // Writes a PNG of the next finished frame.
  void RequestScreenshot(const std::filesystem::path& file);
  // True once a screenshot could not be written (each failure is logged with its reason).
  bool screenshotFailed() const { return screenshotFailed_; }
  // Draws the scene now and returns its pixels (tests, the scripted driver).
  Image Capture();

  void Render() override;

  // While set, frames draw nothing (a network duel catching up on steps shows only the last one).
  bool skipDrawing = false;

 private:
  void DrawScene();

  struct WorldItem {
    int layer, order, index;
    WorldDrawable* drawable;
  };
  struct OverlayItem {
    int order, index;
    OverlayDrawable* drawable;
  };
  std::vector<WorldItem> world_;
  std::vector<OverlayItem> overlays_;
  CastCache<WorldDrawable> worldCasts_;
  CastCache<OverlayDrawable> overlayCasts_;

  std::unique_ptr<Window> window_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<FrameCache> frameCache_;
  std::filesystem::path screenshot_;
  bool screenshotFailed_ = false;
};

}  // namespace eng
