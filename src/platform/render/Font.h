#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Vec2.h"

struct SDL_Surface;

namespace eng {

struct FontMetrics {
  float ascent = 0;   // baseline below the line top
  float descent = 0;  // below the baseline, positive
  float lineSkip = 0;
};

// The game's one typeface, WenQuanYi Micro Hei (Latin and CJK), found at run time or given by the
// setting "font_path". Opened once per pixel size, measurements cached. Without a font file text
// is measured by estimate and not drawn, so headless layout still runs.
class Font {
 public:
  static Font& Default();
  // The font file to use: the setting "font_path" when that file exists, else the usual places.
  static std::filesystem::path Locate();

  explicit Font(const std::filesystem::path& file);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  bool available() const;
  // One line of plain text (no markup); width and line height in pixels.
  Vec2 Measure(std::string_view text, int pixelSize);
  FontMetrics Metrics(int pixelSize);
  // White text on transparent, ARGB; the caller frees it. Null without a font or for empty text.
  SDL_Surface* Render(std::string_view text, int pixelSize);
  // Called once per presented frame: measures unused for a while make room for new ones.
  void EndFrame();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
