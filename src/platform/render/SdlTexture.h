#pragma once
#include <memory>

#include "platform/render/Renderer.h"

struct SDL_Texture;

namespace eng {

// A picture uploaded to one SDL renderer. It may outlive that renderer (a cached avatar at shut
// down); then the renderer has already freed it, and it only forgets the pointer.
class SdlTexture : public Texture {
 public:
  SdlTexture(SDL_Texture* texture, int width, int height, std::weak_ptr<const void> rendererLife)
      : texture_(texture), width_(width), height_(height), rendererLife_(std::move(rendererLife)) {}
  ~SdlTexture() override;
  SdlTexture(const SdlTexture&) = delete;
  SdlTexture& operator=(const SdlTexture&) = delete;

  int width() const override { return width_; }
  int height() const override { return height_; }
  SDL_Texture* sdl() const { return texture_; }
  bool BelongsTo(const std::shared_ptr<const void>& rendererLife) const {
    return !rendererLife_.owner_before(rendererLife) && !rendererLife.owner_before(rendererLife_);
  }

 private:
  SDL_Texture* texture_;
  int width_, height_;
  std::weak_ptr<const void> rendererLife_;
};

}  // namespace eng
