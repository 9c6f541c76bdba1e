#pragma once
#include "platform/render/Font.h"
#include "platform/render/Renderer.h"

namespace eng {

// Draws nothing, but measures text with the real font (or its estimate) so UI layout headless
// comes out as it would in a window. Textures keep only their size.
class NullRenderer : public Renderer {
 public:
  explicit NullRenderer(Vec2 outputSize = {1280, 720}, Font& font = Font::Default())
      : outputSize_(outputSize), font_(font) {}

  Vec2 OutputSize() const override { return outputSize_; }
  void Clear(Color) override {}
  void Triangles(std::span<const Vertex>, std::span<const int>, const Texture*) override {}
  std::shared_ptr<Texture> CreateTexture(const Image& image) override;
  Vec2 MeasureText(std::string_view text, int pixelSize) override;
  void Text(std::string_view, Vec2, int, Color) override {}
  void TextAligned(std::string_view, PixelRect, int, Color, TextAlign) override {}
  void SetClip(std::optional<PixelRect>) override {}
  Image ReadPixels() override { return {}; }
  void Present() override {}

 private:
  Vec2 outputSize_;
  Font& font_;
};

}  // namespace eng
