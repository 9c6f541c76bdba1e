#pragma once
#include <memory>

#include "platform/store/Image.h"
#include "platform/ui/UiGraphic.h"

namespace eng {

class Renderer;
class Texture;

// A picture (a decoded PNG: profile pictures, flags) stretched over the element and tinted by color.
// The texture is made on the first draw after the picture changes, by the renderer that draws it.
class RawImage : public UiGraphic {
 public:
  // Fields: "color", "raycastTarget"; the picture is set in code.
  void Load(FieldReader& reader) override { LoadGraphic(reader); }
  void SetImage(Image image);
  void ClearImage();
  const Image& image() const { return image_; }
  bool hasImage() const { return !image_.rgba.empty(); }

  void Draw(UiPainter& painter, const UiFrame& frame) override;

 private:
  Image image_;
  std::shared_ptr<Texture> texture_;
  const Renderer* textureRenderer_ = nullptr;
};

}  // namespace eng
