#include "platform/ui/RawImage.h"

#include "platform/render/Renderer.h"
#include "platform/ui/UiPainter.h"

namespace eng {

void RawImage::SetImage(Image image) {
  // A picture whose pixels do not match its size (a broken download) is shown as nothing.
  bool valid = image.width > 0 && image.height > 0 &&
               image.rgba.size() == static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
  image_ = valid ? std::move(image) : Image{};
  texture_.reset();
  textureRenderer_ = nullptr;
}

void RawImage::ClearImage() {
  SetImage({});
}

void RawImage::Draw(UiPainter& painter, const UiFrame& frame) {
  if (!hasImage()) return;
  Renderer& renderer = painter.renderer();
  if (!texture_ || textureRenderer_ != &renderer) {
    texture_ = renderer.CreateTexture(image_);
    textureRenderer_ = &renderer;
  }
  if (!texture_) return;
  Affine m = painter.ToScreen(frame);
  Vec2 lo = frame.Min(), hi = frame.Max();
  Color c = DrawColor();
  // The picture's first row is its top, at the element's upper edge.
  Vertex v[4] = {{m.Apply({lo.x, hi.y}), c, {0, 0}},
                 {m.Apply({hi.x, hi.y}), c, {1, 0}},
                 {m.Apply({hi.x, lo.y}), c, {1, 1}},
                 {m.Apply({lo.x, lo.y}), c, {0, 1}}};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  renderer.Triangles(v, indices, texture_.get());
}

}  // namespace eng
