#include "platform/render/TextTextureCache.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>

#include <iterator>

#include "platform/core/Log.h"
#include "platform/render/Font.h"

namespace eng {

namespace {
constexpr size_t kKeepAtMost = 512;
constexpr long long kIdleFrames = 300;
}  // namespace

TextTextureCache::~TextTextureCache() {
  for (auto& [key, entry] : entries_)
    if (entry.texture) SDL_DestroyTexture(entry.texture);
}

SDL_Texture* TextTextureCache::Get(std::string_view text, int rasterSize) {
  // Built in a kept buffer: a text drawn before costs no allocation to find.
  key_.clear();
  fmt::format_to(std::back_inserter(key_), "{}|", rasterSize);
  key_.append(text);
  auto it = entries_.find(key_);
  if (it == entries_.end()) {
    Entry entry;
    if (SDL_Surface* surface = font_.Render(text, rasterSize)) {
      entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
      // Failed runs (wider than the renderer's largest texture) stay cached as null so they are
      // not rendered again every frame.
      if (!entry.texture) Log::Warn("cannot draw a text of {} px wide: {}", surface->w, SDL_GetError());
      SDL_FreeSurface(surface);
      if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    }
    it = entries_.emplace(key_, entry).first;
  }
  it->second.lastUsed = frame_;
  return it->second.texture;
}

void TextTextureCache::EndFrame() {
  ++frame_;
  if (entries_.size() <= kKeepAtMost) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > kIdleFrames || entries_.size() > 2 * kKeepAtMost) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace eng
