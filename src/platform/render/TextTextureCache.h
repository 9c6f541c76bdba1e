#pragma once
#include <string>
#include <string_view>

#include "platform/render/RecentCache.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class Font;

// Rendered text runs kept as white textures (tinted when drawn), so a label costs one copy per
// frame. A run unused for a while gives its entry to the next new one.
class TextTextureCache {
 public:
  TextTextureCache(SDL_Renderer* renderer, Font& font);
  ~TextTextureCache();
  TextTextureCache(const TextTextureCache&) = delete;
  TextTextureCache& operator=(const TextTextureCache&) = delete;

  // Null when there is nothing to draw (no font, empty or unrenderable text).
  SDL_Texture* Get(std::string_view text, int rasterSize);
  // Called once per presented frame.
  void EndFrame();
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
  };
  SDL_Renderer* renderer_;
  Font& font_;
  RecentCache<Entry> entries_;
  std::string key_;  // Get's look-up key, reused
};

}  // namespace eng
