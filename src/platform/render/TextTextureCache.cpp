#include "platform/render/TextTextureCache.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>

#include <iterator>

#include "platform/core/Log.h"
#include "platform/render/Font.h"

namespace eng {

namespace {
constexpr size_t kKeepAtMost = 512;
// A text unused for half a second (a countdown's last value) may hand its entry to the next new text.
constexpr long long kIdleFrames = 30;
}  // namespace

TextTextureCache::TextTextureCache(SDL_Renderer* renderer, Font& font)
    : renderer_(renderer), font_(font), entries_(kKeepAtMost, kIdleFrames) {}

TextTextureCache::~TextTextureCache() {
  entries_.ForEachValue([](Entry& entry) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
  });
}

SDL_Texture* TextTextureCache::Get(std::string_view text, int rasterSize) {
  // Built in a kept buffer: a text drawn before costs no allocation to find.
  key_.clear();
  fmt::format_to(std::back_inserter(key_), "{}|", rasterSize);
  key_.append(text);
  if (const Entry* kept = entries_.Find(key_)) return kept->texture;
  Entry& entry = entries_.Add(key_);
  if (entry.texture) SDL_DestroyTexture(entry.texture);  // a reused entry's old text
  entry.texture = nullptr;
  if (SDL_Surface* surface = font_.Render(text, rasterSize)) {
    entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    // Failed runs (wider than the renderer's largest texture) stay cached as null so they are
    // not rendered again every frame.
    if (!entry.texture) Log::Warn("cannot draw a text of {} px wide: {}", surface->w, SDL_GetError());
    SDL_FreeSurface(surface);
    if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
  }
  return entry.texture;
}

void TextTextureCache::EndFrame() {
  entries_.EndFrame();
}

}  // namespace eng
