#pragma once
#include <SDL2/SDL_render.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/render/Font.h"
#include "platform/render/RecentCache.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpanRasteriser.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TextTextureCache.h"

struct SDL_Surface;
struct SDL_Window;
union SDL_Event;

namespace eng {

// The Renderer on SDL2: geometry through SDL_RenderGeometry, text through SDL2_ttf. On a GPU
// renderer consecutive untextured geometry is sent as one batch, flushed before anything else draws.
// Drawing in software (off screen, or a window without a GPU) fills untextured triangles itself
// (SpanRasteriser) into the surface SDL draws into, and that surface keeps the last frame: the
// frame cache draws only what changed into it, and the window is sent only that part.
class SdlRenderer : public Renderer {
 public:
  // Draws into a window. logicalSize is the 16:9 output the game lays out in; SDL scales it to the
  // window and letterboxes. Accelerated when the system offers it, else software. Null on failure.
  static std::unique_ptr<SdlRenderer> ForWindow(SDL_Window* window, Vec2 logicalSize, Font& font = Font::Default());
  // Draws into memory with the software renderer: needs no display and no SDL video.
  static std::unique_ptr<SdlRenderer> Offscreen(int width, int height, Font& font = Font::Default());
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  Vec2 OutputSize() const override { return logicalSize_; }
  void Clear(Color color) override;
  void Triangles(std::span<const Vertex> vertices, std::span<const int> indices,
                 const Texture* texture = nullptr) override;
  // Untextured triangles whose colours are already bytes (the frame cache's recording).
  void FillTriangles(std::span<const PackedVertex> vertices, std::span<const int> indices);
  std::shared_ptr<Texture> CreateTexture(const Image& image) override;
  Vec2 MeasureText(std::string_view text, int pixelSize) override;
  void Text(std::string_view text, Vec2 topLeft, int pixelSize, Color color) override;
  void TextAligned(std::string_view text, PixelRect box, int pixelSize, Color color, TextAlign align) override;
  void SetClip(std::optional<PixelRect> clip) override;
  // The letterboxed game area at the window's own resolution.
  Image ReadPixels() override;
  void Present() override;

  // A picture of the output kept between frames (FrameCache's): drawing goes into it between
  // BeginPicture and EndPicture, and DrawPicture copies it over the whole output. It is current while
  // the window's scale is the one it was drawn at. In software the output is that picture itself
  // (KeepsOutput), current until the window is resized.
  bool BeginPicture();
  void EndPicture();
  void DrawPicture();
  bool PictureCurrent() const;
  bool KeepsOutput() const { return software_; }
  // What the next Present must show again, in output pixels: everything (the default, and after
  // every Present), a part, or nothing (an empty rectangle). A window that was uncovered or resized
  // is always shown whole.
  void SetChangedArea(std::optional<PixelRect> area) { changed_ = area; }
  // Counts every texture made, so a cache keyed by texture addresses notices a new one.
  uint64_t texturesMade() const { return texturesMade_; }

  SDL_Renderer* sdl() const { return renderer_; }
  size_t cachedTextCount() const { return textCache_->size(); }

 private:
  SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, SDL_Window* window, Vec2 logicalSize, Font& font);
  void Flush();
  // The surface software drawing goes into (null on a GPU).
  SDL_Surface* Output() const;
  // Where the game area sits in the output's pixels (letterboxed), and its scale.
  SDL_Rect GameArea() const;
  static int WatchWindow(void* self, SDL_Event* event);
  // Texts are laid out once and kept while they keep showing, as their pictures are.
  const TextLayout& Layout(std::string_view text, int pixelSize, Color color);

  SDL_Renderer* renderer_;
  SDL_Surface* surface_;  // owned when off-screen
  SDL_Window* window_;
  bool software_ = false;
  SDL_Rect clip_{};  // the logical clip in whole units
  bool clipped_ = false;
  SDL_Surface* pictureSurface_ = nullptr;  // the output the kept picture was drawn into
  bool outputLost_ = false;                // resized: the output holds no picture
  bool showAll_ = true;                    // uncovered or new: the whole window is sent
  std::optional<PixelRect> changed_;
  RecentCache<TextLayout> layouts_;
  std::string layoutKey_;  // Layout's look-up key, reused
  Vec2 logicalSize_;
  Font& font_;
  std::unique_ptr<TextTextureCache> textCache_;
  std::vector<PackedVertex> packScratch_;  // Triangles' vertices in the form FillTriangles takes
  std::vector<SDL_Vertex> batchVertices_;
  std::vector<int> batchIndices_;
  bool batch_ = false;
  SDL_Texture* picture_ = nullptr;
  float pictureScale_ = 0;
  uint64_t texturesMade_ = 0;
  std::shared_ptr<const void> life_ = std::make_shared<char>(0);
};

}  // namespace eng
