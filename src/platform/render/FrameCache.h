#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/SpanRasteriser.h"

namespace eng {

class SdlRenderer;

// Takes a frame's drawing, then draws it into an SDL renderer through a picture of the last frame:
// only the area where this frame differs from the last is drawn again (a pulsing button, a ticking
// timer), the rest is copied. In software the output itself is that picture, and only the redrawn
// part is sent on. Commands are compared one by one with the last frame's; a changed triangle list
// or text marks its old and new bounds. A frame that changes over half the screen (a moving
// camera), changes its clip or clear, or has other commands is drawn straight, and the picture is
// drawn afresh at the next frame that changes less. Nothing is allocated per frame once the buffers
// have grown to the busiest frame.
class FrameCache : public Renderer {
 public:
  explicit FrameCache(SdlRenderer& target) : target_(target) {}

  // Starts recording a frame; Finish draws it into the target.
  void Begin();
  void Finish();
  // The share of the output the last frame drew again (1 when drawn in full, 0 when only copied).
  float redrawnShare() const { return redrawn_; }

  Vec2 OutputSize() const override;
  void Clear(Color color) override;
  void Triangles(std::span<const Vertex> vertices, std::span<const int> indices,
                 const Texture* texture = nullptr) override;
  void MeshTriangles(std::span<const MeshVertex> vertices, std::span<const int> indices, const Affine& toScreen,
                     Color tint) override;
  std::shared_ptr<Texture> CreateTexture(const Image& image) override;
  Vec2 MeasureText(std::string_view text, int pixelSize) override;
  void Text(std::string_view text, Vec2 topLeft, int pixelSize, Color color) override;
  void TextAligned(std::string_view text, PixelRect box, int pixelSize, Color color, TextAlign align) override;
  void SetClip(std::optional<PixelRect> clip) override;
  Image ReadPixels() override;
  void Present() override;

 private:
  enum class Kind : uint8_t { kClear, kTriangles, kText, kClip };
  struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    float Area() const { return Empty() ? 0 : (x1 - x0) * (y1 - y0); }
  };
  struct Command {
    Kind kind;
    bool hasClip = false;
    bool bounded = false;  // bounds found (they are looked for only when needed)
    TextAlign align = TextAlign::UpperLeft;
    int pixelSize = 0;
    uint32_t first = 0, count = 0;            // vertices (packed ones when untextured), or text bytes
    uint32_t firstIndex = 0, indexCount = 0;  // triangles' indices
    const Texture* texture = nullptr;
    Color color;
    PixelRect box;  // text's box, or the clip
    Box bounds;     // what it may paint
  };

  void Add(Command c);
  void Draw(const Command& c);
  Box TextBounds(const Command& c, const std::string& text) const;
  // What a command of this frame (or of the last, previous) may paint, found once.
  const Box& BoundsOf(Command& c, bool previous) const;
  // A triangle command's vertex i, of this frame or of the last.
  Vec2 Position(const Command& c, uint32_t i, bool previous) const {
    if (c.texture) return (previous ? previousVertices_ : vertices_)[c.first + i].position;
    return (previous ? previousPacked_ : packed_)[c.first + i].position;
  }
  // Whether a command draws exactly what the last frame's command at its place drew.
  bool SameAsBefore(const Command& c, const Command& p) const;
  // Draws the frame again inside dirty only, into the picture.
  void Redraw(Box dirty);

  SdlRenderer& target_;
  bool recording_ = false;
  std::vector<Command> commands_;
  std::vector<PackedVertex> packed_;  // untextured triangles' corners
  std::vector<Vertex> vertices_;      // textured ones
  std::vector<int> indices_;
  std::string text_;
  std::vector<int> culled_;  // a redrawn command's triangles that reach the dirty area
  // The last frame's commands and what they drew, kept to find what changed and where it was.
  std::vector<Command> previous_;
  std::vector<PackedVertex> previousPacked_;
  std::vector<Vertex> previousVertices_;
  std::vector<int> previousIndices_;
  std::string previousText_;
  bool pictureValid_ = false;
  uint64_t pictureTextures_ = 0;  // a new texture may reuse a freed one's address: the picture is redrawn
  float redrawn_ = 1;
};

}  // namespace eng
