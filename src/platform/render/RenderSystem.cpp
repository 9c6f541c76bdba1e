/*
 * Chooses an output once and draws the scene to it on demand. The constructor tries a window, then
 * offscreen drawing, then the null renderer, and puts a frame cache in front of an SdlRenderer.
 * Render applies window requests, decides whether to draw, and reaches DrawScene either directly
 * or through Capture when a screenshot is pending. DrawScene gathers the drawables, sorts them and
 * draws them between the cache's Begin and Finish.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/SdlRenderer.h"
#include "platform/store/Png.h"

namespace eng {

namespace {
RenderSystem* current = nullptr;
}

RenderSystem::RenderSystem(const RenderOptions& options) {
  // At least one pixel each way, so a size of 0 by 720 becomes 1 by 720.
  int w = std::max(1, static_cast<int>(options.windowSize.x)), h = std::max(1, static_cast<int>(options.windowSize.y));
  if (!options.headless) {
    window_ = Window::Open({options.windowSize, options.title, options.fullscreen});
    if (window_) renderer_ = SdlRenderer::ForWindow(window_->sdl(), {static_cast<float>(w), static_cast<float>(h)});
    // Covers a window that did not open and one that got no renderer; dropping the window makes
    // windowed() false and leads on to the offscreen attempt.
    if (!renderer_) {
      window_.reset();
      Log::Warn("running without a window");
    }
  }
  if (!renderer_) renderer_ = SdlRenderer::Offscreen(w, h);
  if (!renderer_) renderer_ = std::make_unique<NullRenderer>(Vec2{static_cast<float>(w), static_cast<float>(h)});
  // The cache needs an SdlRenderer; with the null renderer it stays null and DrawScene uses the
  // renderer directly.
  if (auto* sdl = dynamic_cast<SdlRenderer*>(renderer_.get())) frameCache_ = std::make_unique<FrameCache>(*sdl);
  current = this;
}

RenderSystem::~RenderSystem() {
  // Torn down in reverse of how they were built: the cache uses the renderer, and the renderer may
  // draw to the window.
  frameCache_.reset();
  renderer_.reset();
  window_.reset();
  // A system created later may have taken over current, and must keep it.
  if (current == this) current = nullptr;
}

RenderSystem* RenderSystem::Get() {
  return current;
}

void RenderSystem::RequestScreenshot(const std::filesystem::path& file) {
  screenshot_ = file;
}

Image RenderSystem::Capture() {
  DrawScene();
  Image image = renderer_->ReadPixels();
  // Alpha is the fourth byte of each pixel (3, 7, 11 and so on); setting it to 255 makes the
  // picture opaque.
  for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

void RenderSystem::Render() {
  if (window_) window_->ApplyRequests();
  // A pending screenshot overrides both reasons to skip, the lack of a window and skipDrawing.
  if ((!window_ || skipDrawing) && screenshot_.empty()) return;
  if (!screenshot_.empty()) {
    Image image = Capture();
    std::string reason = "nothing was drawn";
    if (!image.rgba.empty() && Png::Save(screenshot_, image, &reason)) {
      Log::Info("screenshot written to '{}'", screenshot_.string());
    } else {
      Log::Error("could not write the screenshot '{}': {}", screenshot_.string(), reason);
      screenshotFailed_ = true;
    }
    // Cleared after a failure too, so one request is tried once and not again every frame.
    screenshot_.clear();
  } else {
    DrawScene();
  }
  renderer_->Present();
}

void RenderSystem::DrawScene() {
  // Kept from frame to frame, so drawing lists nothing anew.
  std::vector<WorldItem>& world = world_;
  std::vector<OverlayItem>& overlays = overlays_;
  world.clear();
  overlays.clear();
  // Gathered first, drawn after: a drawable may create objects while it draws.
  for (const auto& object : Engine::Get().objects()) {
    if (object->destroyed() || !object->activeInHierarchy()) continue;
    for (const auto& c : object->components()) {
      if (c->destroyed() || !c->enabled()) continue;
      // A component that is both kinds of drawable enters both lists; index records the gathering
      // order for the sort.
      if (auto* w = worldCasts_.Find(*c))
        world.push_back({w->sortingLayer, w->sortingOrder, static_cast<int>(world.size()), w});
      if (auto* o = overlayCasts_.Find(*c)) overlays.push_back({o->overlayOrder, static_cast<int>(overlays.size()), o});
    }
  }
  // Object order breaks ties; a plain sort on it, as a stable one takes a buffer each time.
  std::sort(world.begin(), world.end(), [](const WorldItem& a, const WorldItem& b) {
    return std::tie(a.layer, a.order, a.index) < std::tie(b.layer, b.order, b.index);
  });
  std::sort(overlays.begin(), overlays.end(), [](const OverlayItem& a, const OverlayItem& b) {
    return std::tie(a.order, a.index) < std::tie(b.order, b.index);
  });

  if (frameCache_) frameCache_->Begin();
  Renderer& r = frameCache_ ? static_cast<Renderer&>(*frameCache_) : *renderer_;
  r.SetClip(std::nullopt);
  Camera* camera = Camera::Main();
  // Without a main camera the frame is cleared to black and world items are left out, but overlays
  // are still drawn.
  r.Clear(camera ? camera->backgroundColor : Color{0, 0, 0, 1});
  if (camera) {
    camera->DrawBackground(r);
    for (const WorldItem& item : world) item.drawable->DrawWorld(r, *camera);
  }
  // A world drawable may have left a clip set, which would cut the overlays.
  r.SetClip(std::nullopt);
  for (const OverlayItem& item : overlays) item.drawable->DrawOverlay(r);
  r.SetClip(std::nullopt);
  if (frameCache_) frameCache_->Finish();
}

}  // namespace eng
