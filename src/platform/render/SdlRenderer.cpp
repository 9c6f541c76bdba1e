#include "platform/render/SdlRenderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/SdlTexture.h"
#include "platform/render/SpanRasteriser.h"
#include "platform/render/TextLayout.h"

namespace eng {

namespace {

SDL_Color ToSdl(Color c) {
  return SpanRasteriser::ToBytes(c);
}

// Whole triangles, every index naming one of count vertices; an index outside is logged. Checked
// without a branch per index, as a frame holds tens of thousands of them.
bool IndicesInside(std::span<const int> indices, size_t count) {
  if (indices.empty() || indices.size() % 3 != 0) return false;
  // The largest index, as unsigned so a negative one counts as too large; four running maxima
  // keep the loop from waiting on one.
  unsigned top[4] = {0, 0, 0, 0};
  size_t i = 0;
  for (; i + 4 <= indices.size(); i += 4)
    for (size_t k = 0; k < 4; ++k) top[k] = std::max(top[k], static_cast<unsigned>(indices[i + k]));
  for (; i < indices.size(); ++i) top[0] = std::max(top[0], static_cast<unsigned>(indices[i]));
  auto n = static_cast<unsigned>(count);
  if (std::max({top[0], top[1], top[2], top[3]}) < n) return true;
  for (int index : indices)
    if (static_cast<unsigned>(index) >= n) {
      Log::Error("triangles with an index {} outside {} vertices were not drawn", index, count);
      break;
    }
  return false;
}

constexpr size_t kKeptLayouts = 1024;
// Half a second unused, a layout may go to a new text: a text that changes each second reuses its own.
constexpr long long kLayoutIdleFrames = 30;

float RenderScale(SDL_Renderer* r) {
  float scale = 1;
  SDL_RenderGetScale(r, &scale, nullptr);
  return scale > 0 ? scale : 1;
}

}  // namespace

namespace {

// Whether an OpenGL renderer runs on a rasteriser in the CPU (Mesa's llvmpipe and the like, a desktop
// without a GPU driver or a virtual display). SDL's own software renderer draws the game's shapes
// faster there, since its frames skip the copy into a GL texture that the CPU rasteriser then draws.
bool OnCpuRasteriser(SDL_Renderer* r) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r, &info) != 0 || std::string_view(info.name).find("opengl") == std::string_view::npos)
    return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(0x1F01) : nullptr;  // GL_RENDERER
  if (!name) return false;
  std::string_view renderer(reinterpret_cast<const char*>(name));
  for (std::string_view cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
    if (renderer.find(cpu) != std::string_view::npos) return true;
  return false;
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SDL_Window* window, Vec2 logicalSize, Font& font) {
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  // A renderer named in SDL_RENDER_DRIVER is kept as asked.
  if (r && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) && OnCpuRasteriser(r)) {
    Log::Info("OpenGL runs on the CPU here: drawing with SDL's software renderer instead");
    SDL_DestroyRenderer(r);
    // The window's pixels go to the display as they are (shared memory on X11), not through GL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    r = nullptr;
  }
  if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!r) {
    Log::Error("cannot create a renderer for the window: {}", SDL_GetError());
    return nullptr;
  }
  SDL_RenderSetLogicalSize(r, static_cast<int>(logicalSize.x), static_cast<int>(logicalSize.y));
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r, &info) == 0) Log::Info("drawing with SDL's {} renderer", info.name);
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, nullptr, window, logicalSize, font));
}

std::unique_ptr<SdlRenderer> SdlRenderer::Offscreen(int width, int height, Font& font) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
  SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!r) {
    Log::Error("cannot create an off-screen renderer of {}x{}: {}", width, height, SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<SdlRenderer>(
      new SdlRenderer(r, surface, nullptr, {static_cast<float>(width), static_cast<float>(height)}, font));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, SDL_Window* window, Vec2 logicalSize, Font& font)
    : renderer_(renderer),
      surface_(surface),
      window_(window),
      layouts_(kKeptLayouts, kLayoutIdleFrames),
      logicalSize_(logicalSize),
      font_(font),
      textCache_(std::make_unique<TextTextureCache>(renderer, font)) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  batch_ = !software_;
  batchVertices_.reserve(16384);
  batchIndices_.reserve(32768);
  if (software_ && window_) SDL_AddEventWatch(&SdlRenderer::WatchWindow, this);
}

int SdlRenderer::WatchWindow(void* self, SDL_Event* event) {
  auto* r = static_cast<SdlRenderer*>(self);
  if (event->type != SDL_WINDOWEVENT || event->window.windowID != SDL_GetWindowID(r->window_)) return 1;
  switch (event->window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
      r->outputLost_ = true;  // a new surface, and the game area moves in it
      r->showAll_ = true;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      r->showAll_ = true;  // the display lost what was sent before
      break;
    default:
      break;
  }
  return 1;
}

SDL_Surface* SdlRenderer::Output() const {
  if (!software_) return nullptr;
  return surface_ ? surface_ : SDL_GetWindowSurface(window_);
}

SDL_Rect SdlRenderer::GameArea() const {
  // SDL's letterbox: the logical size scaled, floored, centred in the output.
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  float scale = 1;
  SDL_RenderGetScale(renderer_, &scale, nullptr);
  if (scale <= 0) scale = 1;
  int gw = std::min(w, static_cast<int>(std::floor(logicalSize_.x * scale)));
  int gh = std::min(h, static_cast<int>(std::floor(logicalSize_.y * scale)));
  return {(w - gw) / 2, (h - gh) / 2, gw, gh};
}

void SdlRenderer::Flush() {
  if (batchIndices_.empty()) return;
  SDL_RenderGeometry(renderer_, nullptr, batchVertices_.data(), static_cast<int>(batchVertices_.size()),
                     batchIndices_.data(), static_cast<int>(batchIndices_.size()));
  batchVertices_.clear();
  batchIndices_.clear();
}

SdlRenderer::~SdlRenderer() {
  if (software_ && window_) SDL_DelEventWatch(&SdlRenderer::WatchWindow, this);
  if (picture_) SDL_DestroyTexture(picture_);
  life_.reset();  // textures still held elsewhere must not free themselves after this
  textCache_.reset();
  SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void SdlRenderer::Clear(Color color) {
  batchVertices_.clear();  // painted over anyway
  batchIndices_.clear();
  // The whole target goes black (the letterbox bars), then the game area takes the colour. In
  // software a game area covering the whole output needs no black first.
  SDL_Surface* out = Output();
  SDL_Rect area = GameArea();
  if (!out || area.x > 0 || area.y > 0 || area.w < out->w || area.h < out->h) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
  SDL_FRect all{0, 0, logicalSize_.x, logicalSize_.y};
  SDL_RenderFillRectF(renderer_, &all);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::Triangles(std::span<const Vertex> vertices, std::span<const int> indices, const Texture* texture) {
  if (!texture) {
    packScratch_.clear();
    SpanRasteriser::Pack(vertices, packScratch_);
    FillTriangles(packScratch_, indices);
    return;
  }
  if (!IndicesInside(indices, vertices.size())) return;
  auto* t = dynamic_cast<const SdlTexture*>(texture);
  if (!t || !t->BelongsTo(life_)) return;  // made by another renderer: nothing sensible to draw
  // Drawn at once: a texture may be freed before a batch would be flushed.
  Flush();
  static thread_local std::vector<SDL_Vertex> scratch;
  scratch.clear();
  for (const Vertex& v : vertices) scratch.push_back({{v.position.x, v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}});
  SDL_RenderGeometry(renderer_, t->sdl(), scratch.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

void SdlRenderer::FillTriangles(std::span<const PackedVertex> vertices, std::span<const int> indices) {
  if (!IndicesInside(indices, vertices.size())) return;
  // Software drawing into a surface fills the triangles itself, straight from the game's vertices.
  SDL_Surface* surface = batch_ ? nullptr : Output();
  if (surface && SpanRasteriser::Supports(*surface)) {
    SDL_RenderFlush(renderer_);  // what SDL still holds is drawn first, in order
    float scale = RenderScale(renderer_);
    SDL_Rect area = GameArea();
    SDL_Rect clip = area;
    if (clipped_)
      clip = {static_cast<int>(std::floor(clip_.x * scale)) + area.x,
              static_cast<int>(std::floor(clip_.y * scale)) + area.y, static_cast<int>(std::floor(clip_.w * scale)),
              static_cast<int>(std::floor(clip_.h * scale))};
    SpanRasteriser::Fill(*surface, clip, vertices, indices, scale, {area.x, area.y});
    return;
  }
  size_t base = batchVertices_.size();
  batchVertices_.resize(base + vertices.size());
  SDL_Vertex* out = batchVertices_.data() + base;
  bool opaque = true;
  for (const PackedVertex& v : vertices) {
    opaque = opaque && v.color.a == 255;
    *out++ = {{v.position.x, v.position.y}, v.color, {0, 0}};
  }
  for (int i : indices) batchIndices_.push_back(static_cast<int>(base) + i);
  if (batch_) return;
  // Opaque shapes are written without blending: the same pixels in less time.
  if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  Flush();
  if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

std::shared_ptr<Texture> SdlRenderer::CreateTexture(const Image& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
    Log::Error("cannot make a texture from an image of {}x{} with {} bytes", image.width, image.height,
               image.rgba.size());
    return nullptr;
  }
  SDL_Texture* t =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
  if (!t) {
    Log::Error("cannot make a texture of {}x{}: {}", image.width, image.height, SDL_GetError());
    return nullptr;
  }
  ++texturesMade_;
  SDL_UpdateTexture(t, nullptr, image.rgba.data(), image.width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return std::make_shared<SdlTexture>(t, image.width, image.height, life_);
}

const TextLayout& SdlRenderer::Layout(std::string_view text, int pixelSize, Color color) {
  // Size and colour first, at a fixed length, then the text: no two requests share a key.
  layoutKey_.assign(reinterpret_cast<const char*>(&pixelSize), sizeof pixelSize);
  layoutKey_.append(reinterpret_cast<const char*>(&color), sizeof color);
  layoutKey_.append(text);
  if (const TextLayout* kept = layouts_.Find(layoutKey_)) return *kept;
  TextLayout& layout = layouts_.Add(layoutKey_);
  layout.Reset(text, pixelSize, color, font_);
  return layout;
}

Vec2 SdlRenderer::MeasureText(std::string_view text, int pixelSize) {
  return Layout(text, pixelSize, {}).extent();
}

void SdlRenderer::Text(std::string_view text, Vec2 topLeft, int pixelSize, Color color) {
  TextAligned(text, {topLeft.x, topLeft.y, 0, 0}, pixelSize, color, TextAlign::UpperLeft);
}

void SdlRenderer::TextAligned(std::string_view text, PixelRect box, int pixelSize, Color color, TextAlign align) {
  if (color.a <= 0) return;
  Flush();
  const TextLayout& layout = Layout(text, pixelSize, color);
  // In a scaled-up window the text is rasterized at the window's resolution so it stays sharp.
  float scale = 1;
  SDL_RenderGetScale(renderer_, &scale, nullptr);
  if (scale <= 0) scale = 1;
  float h = HorizontalFraction(align);
  Vec2 origin{box.x + (box.w - layout.extent().x) * h, box.y + (box.h - layout.extent().y) * VerticalFraction(align)};
  for (const TextLayout::Placed& p : layout.placed()) {
    SDL_Texture* texture = textCache_->Get(p.run->text, static_cast<int>(std::lround(p.run->size * scale)));
    if (!texture) continue;
    float lineShift = (layout.extent().x - layout.lineWidths()[p.line]) * h;
    SDL_Color c = ToSdl(p.run->color);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    SDL_FRect dst{origin.x + lineShift + p.offset.x, origin.y + p.offset.y, tw / scale, th / scale};
    SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
  }
}

void SdlRenderer::SetClip(std::optional<PixelRect> clip) {
  Flush();
  clipped_ = clip.has_value();
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  // An empty clip would mean "no clip" to SDL; a one-pixel box off screen hides everything instead.
  SDL_Rect r{static_cast<int>(std::floor(clip->x)), static_cast<int>(std::floor(clip->y)),
             static_cast<int>(std::ceil(clip->x + clip->w)) - static_cast<int>(std::floor(clip->x)),
             static_cast<int>(std::ceil(clip->y + clip->h)) - static_cast<int>(std::floor(clip->y))};
  clip_ = r.w > 0 && r.h > 0 ? r : SDL_Rect{0, 0, 0, 0};
  if (r.w <= 0 || r.h <= 0) r = {-2, -2, 1, 1};
  SDL_RenderSetClipRect(renderer_, &r);
}

Image SdlRenderer::ReadPixels() {
  Flush();
  Image image;
  SDL_Rect viewport;
  SDL_RenderGetViewport(renderer_, &viewport);
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  image.width = static_cast<int>(std::lround(viewport.w * sx));
  image.height = static_cast<int>(std::lround(viewport.h * sy));
  if (image.width <= 0 || image.height <= 0) return {};
  image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, image.rgba.data(), image.width * 4) != 0) {
    Log::Error("cannot read the frame's pixels: {}", SDL_GetError());
    return {};
  }
  return image;
}

bool SdlRenderer::PictureCurrent() const {
  if (software_) return !outputLost_ && pictureSurface_ && pictureSurface_ == Output();
  return picture_ && pictureScale_ == RenderScale(renderer_);
}

bool SdlRenderer::BeginPicture() {
  Flush();
  if (software_) {
    pictureSurface_ = Output();
    outputLost_ = false;
    return pictureSurface_ != nullptr;
  }
  float scale = RenderScale(renderer_);
  if (picture_ && pictureScale_ != scale) {
    SDL_DestroyTexture(picture_);
    picture_ = nullptr;
  }
  // At the window's own resolution, so text and edges are as sharp as when drawn straight.
  if (!picture_) {
    picture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET,
                                 static_cast<int>(std::lround(logicalSize_.x * scale)),
                                 static_cast<int>(std::lround(logicalSize_.y * scale)));
    if (!picture_) return false;
    SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
    pictureScale_ = scale;
  }
  if (SDL_SetRenderTarget(renderer_, picture_) != 0) return false;
  SDL_RenderSetScale(renderer_, scale, scale);
  return true;
}

void SdlRenderer::EndPicture() {
  Flush();
  if (!software_) SDL_SetRenderTarget(renderer_, nullptr);
}

void SdlRenderer::DrawPicture() {
  if (!picture_ || software_) return;
  Flush();
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_FRect all{0, 0, logicalSize_.x, logicalSize_.y};
  SDL_RenderCopyF(renderer_, picture_, nullptr, &all);
}

void SdlRenderer::Present() {
  Flush();
  if (software_ && window_ && !showAll_ && changed_) {
    // Only what changed goes to the display (nothing at all when the frame is the last one again).
    SDL_RenderFlush(renderer_);
    float scale = RenderScale(renderer_);
    SDL_Rect area = GameArea();
    int x0 = static_cast<int>(std::floor(changed_->x * scale)), y0 = static_cast<int>(std::floor(changed_->y * scale));
    int x1 = static_cast<int>(std::ceil((changed_->x + changed_->w) * scale));
    int y1 = static_cast<int>(std::ceil((changed_->y + changed_->h) * scale));
    SDL_Rect part{area.x + x0, area.y + y0, x1 - x0, y1 - y0};
    if (part.w > 0 && part.h > 0) SDL_UpdateWindowSurfaceRects(window_, &part, 1);
  } else {
    SDL_RenderPresent(renderer_);
    showAll_ = false;
  }
  changed_.reset();
  textCache_->EndFrame();
  layouts_.EndFrame();
  font_.EndFrame();
}

}  // namespace eng
