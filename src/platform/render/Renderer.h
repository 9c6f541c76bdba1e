#pragma once
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vec2.h"
#include "platform/render/Mesh.h"
#include "platform/render/TextAlign.h"
#include "platform/store/Image.h"

namespace eng {

// Pixel rectangle, origin top-left, y down.
struct PixelRect {
  float x = 0, y = 0, w = 0, h = 0;
};

struct Vertex {
  Vec2 position;  // screen pixels, origin top-left, y down
  Color color;
  Vec2 uv;  // 0..1 texture coordinates; ignored without a texture
};

class Texture {
 public:
  virtual ~Texture() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
};

// Everything on screen is drawn through this: coloured (optionally textured) triangles and text.
// The SDL form draws into the window or into an off-screen surface (headless screenshots);
// the null form draws nothing.
// Appends the vertices mapped by toScreen to out, their colours multiplied by tint.
void MapMesh(std::span<const MeshVertex> vertices, const Affine& toScreen, Color tint, std::vector<Vertex>& out);

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual Vec2 OutputSize() const = 0;
  virtual void Clear(Color color) = 0;
  virtual void Triangles(std::span<const Vertex> vertices, std::span<const int> indices,
                         const Texture* texture = nullptr) = 0;
  // A mesh's triangles, each corner mapped by toScreen and its colour multiplied by tint. The frame
  // cache maps them straight into its recording; others through a scratch list into Triangles.
  virtual void MeshTriangles(std::span<const MeshVertex> vertices, std::span<const int> indices, const Affine& toScreen,
                             Color tint);
  virtual std::shared_ptr<Texture> CreateTexture(const Image& image) = 0;
  // UTF-8 text, Latin and CJK; size in pixels. Returns the drawn extent.
  virtual Vec2 MeasureText(std::string_view text, int pixelSize) = 0;
  // Markup (<size=N>, <color=#RRGGBB>) and '\n' line breaks are understood; lines are left-aligned.
  virtual void Text(std::string_view text, Vec2 topLeft, int pixelSize, Color color) = 0;
  // Text placed in a box by align (it may overflow the box), each line aligned on its own. The
  // default aligns the whole block; the SDL and null renderers align line by line.
  virtual void TextAligned(std::string_view text, PixelRect box, int pixelSize, Color color, TextAlign align) {
    Vec2 extent = MeasureText(text, pixelSize);
    Text(text,
         {box.x + (box.w - extent.x) * HorizontalFraction(align), box.y + (box.h - extent.y) * VerticalFraction(align)},
         pixelSize, color);
  }
  virtual void SetClip(std::optional<PixelRect> clip) = 0;
  // The finished frame as RGBA pixels (for screenshots).
  virtual Image ReadPixels() = 0;
  virtual void Present() = 0;
};

}  // namespace eng
