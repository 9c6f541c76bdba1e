/*
 * Records draw calls in lists that tests read back, without drawing a pixel. Triangle and text
 * calls append in call order and copy positions, colours and strings, so those outlive the
 * caller's buffers. Clearing and clipping do nothing, so shapes are recorded as they were handed
 * in.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/render/Renderer.h"

namespace eng {

// Keeps what was drawn so tests can measure it: every triangle (screen pixels) and every text call.
class RecordingRenderer : public Renderer {
 public:
  struct Triangle {
    Vec2 p[3];
    Color color;
    // Not owned: fit for comparing, but not for use once the texture's owner has released it.
    const Texture* texture;
  };
  struct TextCall {
    std::string text;
    PixelRect box;
    int pixelSize;
    Color color;
    TextAlign align;
  };
  struct FakeTexture : Texture {
    int w, h;
    FakeTexture(int w_, int h_) : w(w_), h(h_) {}
    int width() const override { return w; }
    int height() const override { return h; }
  };

  explicit RecordingRenderer(Vec2 size = {1280, 720}) : size_(size) {}

  std::vector<Triangle> triangles;
  std::vector<TextCall> texts;
  int texturesMade = 0;

  // Leaves texturesMade alone, so textures can be counted across several draws.
  void Reset() {
    triangles.clear();
    texts.clear();
  }
  // Total screen area covered (triangles do not overlap in the shapes tested).
  float Area() const {
    float a = 0;
    // Half the cross product is the triangle's area, and the absolute value stops opposite
    // windings from cancelling out.
    for (const Triangle& t : triangles) a += std::abs(Vec2::Cross(t.p[1] - t.p[0], t.p[2] - t.p[0])) / 2;
    return a;
  }

  Vec2 OutputSize() const override { return size_; }
  void Clear(Color) override {}
  void Triangles(std::span<const Vertex> v, std::span<const int> idx, const Texture* texture) override {
    // Written as i + 2 because size() is unsigned and size() - 2 would wrap on an empty list.
    // Leftover indices are dropped: seven give two triangles.
    for (size_t i = 0; i + 2 < idx.size(); i += 3)
      triangles.push_back(
          {{v[idx[i]].position, v[idx[i + 1]].position, v[idx[i + 2]].position}, v[idx[i]].color, texture});
  }
  std::shared_ptr<Texture> CreateTexture(const Image& image) override {
    ++texturesMade;
    return std::make_shared<FakeTexture>(image.width, image.height);
  }
  Vec2 MeasureText(std::string_view text, int pixelSize) override {
    // Half the pixel size per byte, so four bytes at size 20 measure 40 x 20. Markup and each byte
    // of a multi-byte character count too.
    return {static_cast<float>(text.size()) * pixelSize * 0.5f, static_cast<float>(pixelSize)};
  }
  void Text(std::string_view text, Vec2 topLeft, int pixelSize, Color color) override {
    // Plain text has no box, so only the corner is filled in and the size stays zero.
    texts.push_back({std::string(text), {topLeft.x, topLeft.y, 0, 0}, pixelSize, color, TextAlign::UpperLeft});
  }
  void TextAligned(std::string_view text, PixelRect box, int pixelSize, Color color, TextAlign align) override {
    texts.push_back({std::string(text), box, pixelSize, color, align});
  }
  void SetClip(std::optional<PixelRect>) override {}
  Image ReadPixels() override { return {}; }
  void Present() override {}

 private:
  Vec2 size_;
};

}  // namespace eng
