/*
 * Loads one font file into memory and opens it through SDL_ttf at each pixel size asked for, to
 * measure and render single lines of text. Measuring, metrics and rendering get their font from
 * Impl::At, which gives null when no file was loaded; sizes are then estimated and nothing is
 * rendered. The look-ups reuse shared buffers and reorder the open sizes without a lock, so calls
 * must not overlap across threads.
 */
#include "platform/render/Font.h"

#include <SDL2/SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <list>
#include <map>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/render/RecentCache.h"

namespace eng {

namespace {

constexpr size_t kMaxOpenSizes = 24;
constexpr size_t kMaxMeasures = 8192;
constexpr long long kMeasureIdleFrames = 30;

// Code points of CJK and other wide scripts take about a full em; Latin about half.
float EstimateWidth(std::string_view text, int size) {
  float width = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // UTF-8 continuation bytes are skipped, so each character counts once, by its lead byte.
    if ((c & 0xC0) == 0x80) continue;
    // Lead bytes from 0xE0 up start sequences of three or four bytes, counted as a full em. At
    // size 20 an "A" and one Chinese character give 11 + 20 = 31.
    width += c >= 0xE0 ? size : size * 0.55f;
  }
  return width;
}

}  // namespace

// The open fonts read from bytes for as long as they live, so bytes must not change while any size
// is open. Each size in open appears exactly once in recent.
struct Font::Impl {
  std::vector<char> bytes;
  std::map<int, TTF_Font*> open;
  std::list<int> recent;  // most recently used size first
  RecentCache<Vec2> measures{kMaxMeasures, kMeasureIdleFrames};
  std::string key;         // Measure's look-up key, reused
  std::string renderText;  // Render's text with its terminating zero, reused

  // Runs before the members are destroyed, so the fonts close while bytes still exists.
  ~Impl() {
    for (auto& [size, font] : open) TTF_CloseFont(font);
  }

  // Gives the font for a size, opening it on first use. The pointer holds only until a later call
  // for another size closes it to make room, so callers fetch it anew instead of storing it.
  TTF_Font* At(int size) {
    if (bytes.empty()) return nullptr;
    size = std::clamp(size, 1, 1024);
    auto it = open.find(size);
    if (it != open.end()) {
      // To the front without a new list node: sizes are looked up for every text drawn.
      recent.splice(recent.begin(), recent, std::find(recent.begin(), recent.end(), size));
      return it->second;
    }
    // With 24 sizes open, the one unused for longest is closed first.
    if (open.size() >= kMaxOpenSizes) {
      TTF_CloseFont(open[recent.back()]);
      open.erase(recent.back());
      recent.pop_back();
    }
    // The stream reads bytes in place without copying; the 1 below hands the stream itself to
    // SDL_ttf to close.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    TTF_Font* font = TTF_OpenFontIndexRW(rw, 1, size, 0);
    if (!font) {
      Log::Error("cannot open the font at {} px: {}", size, TTF_GetError());
      return nullptr;
    }
    // Recorded only after a successful open, so a size that failed is tried again next time.
    open[size] = font;
    recent.push_front(size);
    return font;
  }
};

Font& Font::Default() {
  // Located and loaded at the first call only; a later change of font_path has no effect on it.
  static Font font(Locate());
  return font;
}

std::filesystem::path Font::Locate() {
  namespace fs = std::filesystem;
  std::string configured = Settings::Main().GetString("font_path");
  if (!configured.empty()) {
    if (fs::exists(configured)) return configured;
    Log::Error("the font_path setting names '{}', which does not exist; looking in the usual places", configured);
  }
  std::vector<fs::path> places{"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                               "/usr/local/share/fonts/wqy-microhei.ttc"};
  if (const char* data = std::getenv("XDG_DATA_HOME")) places.push_back(fs::path(data) / "fonts/wqy-microhei.ttc");
  if (const char* home = std::getenv("HOME")) {
    places.push_back(fs::path(home) / ".local/share/fonts/wqy-microhei.ttc");
    places.push_back(fs::path(home) / ".fonts/wqy-microhei.ttc");
  }
  for (const fs::path& p : places)
    if (fs::exists(p)) return p;
  // An empty path tells the constructor that no font was found.
  return {};
}

Font::Font(const std::filesystem::path& file) : impl_(std::make_unique<Impl>()) {
  if (file.empty()) {
    Log::Error("no font found: install fonts-wqy-microhei or set font_path; text will not show");
    return;
  }
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Error("cannot start the font library: {}", TTF_GetError());
    return;
  }
  std::ifstream in(file, std::ios::binary);
  impl_->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // Opening one size proves that the data is a usable font. On failure no size is open, and
  // clearing bytes makes At return null from then on.
  if (impl_->bytes.empty() || !impl_->At(16)) {
    Log::Error("cannot read the font file '{}'; text will not show", file.string());
    impl_->bytes.clear();
  }
}

Font::~Font() = default;

bool Font::available() const {
  return !impl_->bytes.empty();
}

FontMetrics Font::Metrics(int pixelSize) {
  TTF_Font* font = impl_->At(pixelSize);
  if (!font) return {pixelSize * 0.95f, pixelSize * 0.25f, pixelSize * 1.2f};
  // SDL_ttf gives the descent as a negative number, hence the sign change.
  return {static_cast<float>(TTF_FontAscent(font)), static_cast<float>(-TTF_FontDescent(font)),
          static_cast<float>(TTF_FontLineSkip(font))};
}

Vec2 Font::Measure(std::string_view text, int pixelSize) {
  // The key is built in a buffer kept for it, so a text measured before costs no allocation.
  std::string& key = impl_->key;
  key.clear();
  // The size and separator come first, so "23" at size 1 ("1|23") and "3" at size 12 ("12|3") stay
  // apart.
  fmt::format_to(std::back_inserter(key), "{}|", pixelSize);
  size_t start = key.size();
  key.append(text);
  if (const Vec2* kept = impl_->measures.Find(key)) return *kept;
  // The estimated width stands when there is no font or SDL_ttf fails to measure.
  Vec2 extent{EstimateWidth(text, pixelSize), Metrics(pixelSize).lineSkip};
  if (TTF_Font* font = impl_->At(pixelSize)) {
    int w = 0, h = 0;
    // The text is read from its place inside key, which ends in the zero that a string_view may
    // lack.
    if (!text.empty() && TTF_SizeUTF8(font, key.c_str() + start, &w, &h) == 0) extent.x = static_cast<float>(w);
    if (text.empty()) extent.x = 0;
  }
  impl_->measures.Add(key) = extent;
  return extent;
}

SDL_Surface* Font::Render(std::string_view text, int pixelSize) {
  if (text.empty()) return nullptr;
  TTF_Font* font = impl_->At(pixelSize);
  if (!font) return nullptr;
  impl_->renderText.assign(text);
  return TTF_RenderUTF8_Blended(font, impl_->renderText.c_str(), SDL_Color{255, 255, 255, 255});
}

void Font::EndFrame() {
  impl_->measures.EndFrame();
}

}  // namespace eng
