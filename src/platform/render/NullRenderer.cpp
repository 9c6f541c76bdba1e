/*
 * Answers size questions without drawing: a texture reports just its image's width and height, and
 * text is measured by laying it out with the given font.
 */
#include "platform/render/NullRenderer.h"

#include "platform/render/TextLayout.h"

namespace eng {

namespace {
class SizeOnlyTexture : public Texture {
 public:
  SizeOnlyTexture(int w, int h) : w_(w), h_(h) {}
  int width() const override { return w_; }
  int height() const override { return h_; }

 private:
  int w_, h_;
};
}  // namespace

std::shared_ptr<Texture> NullRenderer::CreateTexture(const Image& image) {
  // An image without area gets no texture, so callers must expect null.
  if (image.width <= 0 || image.height <= 0) return nullptr;
  return std::make_shared<SizeOnlyTexture>(image.width, image.height);
}

Vec2 NullRenderer::MeasureText(std::string_view text, int pixelSize) {
  return TextLayout(text, pixelSize, {}, font_).extent();
}

}  // namespace eng
