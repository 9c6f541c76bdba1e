#include "platform/render/FrameCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/SdlRenderer.h"

namespace eng {

namespace {

// Past this share of the output a frame is drawn straight: copying the picture would cost more.
constexpr float kMostRedrawn = 0.5f;
// Antialiased edges and rounding reach a little past a shape's vertices.
constexpr float kMargin = 2;

}  // namespace

void FrameCache::Begin() {
  recording_ = true;
  commands_.clear();
  packed_.clear();
  vertices_.clear();
  indices_.clear();
  text_.clear();
}

void FrameCache::Add(Command c) {
  if (recording_) {
    commands_.push_back(c);
    return;
  }
  // Outside a frame the command goes to the target at once, and the picture no longer matches it.
  pictureValid_ = false;
  Draw(c);
  packed_.clear();
  vertices_.clear();
  indices_.clear();
  text_.clear();
}

Vec2 FrameCache::OutputSize() const {
  return target_.OutputSize();
}

void FrameCache::Clear(Color color) {
  Add({.kind = Kind::kClear, .color = color});
}

void FrameCache::Triangles(std::span<const Vertex> vertices, std::span<const int> indices, const Texture* texture) {
  Command c{.kind = Kind::kTriangles,
            .first = static_cast<uint32_t>(texture ? vertices_.size() : packed_.size()),
            .count = static_cast<uint32_t>(vertices.size()),
            .firstIndex = static_cast<uint32_t>(indices_.size()),
            .indexCount = static_cast<uint32_t>(indices.size()),
            .texture = texture};
  if (texture)
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  else
    SpanRasteriser::Pack(vertices, packed_);
  indices_.insert(indices_.end(), indices.begin(), indices.end());
  Add(c);
}

void FrameCache::MeshTriangles(std::span<const MeshVertex> vertices, std::span<const int> indices,
                               const Affine& toScreen, Color tint) {
  // Mapped straight into the recording, each run of equal colours tinted and rounded once.
  Command c{.kind = Kind::kTriangles,
            .first = static_cast<uint32_t>(packed_.size()),
            .count = static_cast<uint32_t>(vertices.size()),
            .firstIndex = static_cast<uint32_t>(indices_.size()),
            .indexCount = static_cast<uint32_t>(indices.size())};
  packed_.reserve(packed_.size() + vertices.size());
  Color last{-1, -1, -1, -1};
  SDL_Color bytes{};
  for (const MeshVertex& v : vertices) {
    if (!(v.color == last)) {
      last = v.color;
      bytes = SpanRasteriser::ToBytes({last.r * tint.r, last.g * tint.g, last.b * tint.b, last.a * tint.a});
    }
    packed_.push_back({toScreen.Apply(v.position), bytes});
  }
  indices_.insert(indices_.end(), indices.begin(), indices.end());
  Add(c);
}

std::shared_ptr<Texture> FrameCache::CreateTexture(const Image& image) {
  return target_.CreateTexture(image);
}

Vec2 FrameCache::MeasureText(std::string_view text, int pixelSize) {
  return target_.MeasureText(text, pixelSize);
}

void FrameCache::Text(std::string_view text, Vec2 topLeft, int pixelSize, Color color) {
  TextAligned(text, {topLeft.x, topLeft.y, 0, 0}, pixelSize, color, TextAlign::UpperLeft);
}

void FrameCache::TextAligned(std::string_view text, PixelRect box, int pixelSize, Color color, TextAlign align) {
  Command c{.kind = Kind::kText,
            .align = align,
            .pixelSize = pixelSize,
            .first = static_cast<uint32_t>(text_.size()),
            .count = static_cast<uint32_t>(text.size()),
            .color = color,
            .box = box};
  text_.append(text);
  Add(c);
}

void FrameCache::SetClip(std::optional<PixelRect> clip) {
  Add({.kind = Kind::kClip, .hasClip = clip.has_value(), .box = clip.value_or(PixelRect{})});
}

void FrameCache::Draw(const Command& c) {
  switch (c.kind) {
    case Kind::kClear:
      target_.Clear(c.color);
      break;
    case Kind::kTriangles:
      if (c.texture)
        target_.Triangles({vertices_.data() + c.first, c.count}, {indices_.data() + c.firstIndex, c.indexCount},
                          c.texture);
      else
        target_.FillTriangles({packed_.data() + c.first, c.count}, {indices_.data() + c.firstIndex, c.indexCount});
      break;
    case Kind::kText:
      target_.TextAligned(std::string_view(text_).substr(c.first, c.count), c.box, c.pixelSize, c.color, c.align);
      break;
    case Kind::kClip:
      target_.SetClip(c.hasClip ? std::optional(c.box) : std::nullopt);
      break;
  }
}

bool FrameCache::SameAsBefore(const Command& c, const Command& p) const {
  if (c.kind != p.kind || c.hasClip != p.hasClip || c.align != p.align || c.pixelSize != p.pixelSize ||
      c.count != p.count || c.indexCount != p.indexCount || c.texture != p.texture || !(c.color == p.color) ||
      std::memcmp(&c.box, &p.box, sizeof c.box) != 0)
    return false;
  switch (c.kind) {
    case Kind::kTriangles:
      return (c.texture ? std::memcmp(vertices_.data() + c.first, previousVertices_.data() + p.first,
                                      c.count * sizeof(Vertex))
                        : std::memcmp(packed_.data() + c.first, previousPacked_.data() + p.first,
                                      c.count * sizeof(PackedVertex))) == 0 &&
             std::memcmp(indices_.data() + c.firstIndex, previousIndices_.data() + p.firstIndex,
                         c.indexCount * sizeof(int)) == 0;
    case Kind::kText:
      return std::string_view(text_).substr(c.first, c.count) ==
             std::string_view(previousText_).substr(p.first, p.count);
    case Kind::kClear:
    case Kind::kClip:
      return true;
  }
  return false;
}

const FrameCache::Box& FrameCache::BoundsOf(Command& c, bool previous) const {
  if (c.bounded) return c.bounds;
  c.bounded = true;
  if (c.kind == Kind::kText) return c.bounds = TextBounds(c, previous ? previousText_ : text_);
  Vec2 first = Position(c, 0, previous);
  c.bounds = {first.x, first.y, first.x, first.y};
  for (uint32_t i = 1; i < c.count; ++i) {
    Vec2 p = Position(c, i, previous);
    c.bounds.x0 = std::min(c.bounds.x0, p.x);
    c.bounds.y0 = std::min(c.bounds.y0, p.y);
    c.bounds.x1 = std::max(c.bounds.x1, p.x);
    c.bounds.y1 = std::max(c.bounds.y1, p.y);
  }
  return c.bounds;
}

FrameCache::Box FrameCache::TextBounds(const Command& c, const std::string& text) const {
  Vec2 extent = target_.MeasureText(std::string_view(text).substr(c.first, c.count), c.pixelSize);
  float x = c.box.x + (c.box.w - extent.x) * HorizontalFraction(c.align);
  float y = c.box.y + (c.box.h - extent.y) * VerticalFraction(c.align);
  // Glyph pictures reach past the measured line (accents, descenders, italic overhang).
  float pad = static_cast<float>(c.pixelSize) * 0.5f;
  return {x - pad, y - pad, x + extent.x + pad, y + extent.y + pad};
}

void FrameCache::Redraw(Box dirty) {
  auto within = [&](const Box& b) {
    return std::max(b.x0, dirty.x0) < std::min(b.x1, dirty.x1) && std::max(b.y0, dirty.y0) < std::min(b.y1, dirty.y1);
  };
  auto clipTo = [&](const Command& c) {
    Box b = c.hasClip ? Box{c.box.x, c.box.y, c.box.x + c.box.w, c.box.y + c.box.h} : dirty;
    b = {std::max(b.x0, dirty.x0), std::max(b.y0, dirty.y0), std::min(b.x1, dirty.x1), std::min(b.y1, dirty.y1)};
    // An empty clip hides everything (the renderer turns it into a box off screen).
    target_.SetClip(PixelRect{b.x0, b.y0, std::max(0.0f, b.x1 - b.x0), std::max(0.0f, b.y1 - b.y0)});
  };
  Command none{.kind = Kind::kClip};
  clipTo(none);
  for (Command& c : commands_) {
    switch (c.kind) {
      case Kind::kClear: {
        // A clear ignores the clip: the dirty area is filled with its colour instead.
        SDL_Color opaque = SpanRasteriser::ToBytes({c.color.r, c.color.g, c.color.b, 1});
        PackedVertex quad[4] = {{{dirty.x0, dirty.y0}, opaque},
                                {{dirty.x1, dirty.y0}, opaque},
                                {{dirty.x1, dirty.y1}, opaque},
                                {{dirty.x0, dirty.y1}, opaque}};
        const int order[6] = {0, 1, 2, 0, 2, 3};
        target_.FillTriangles(quad, order);
        break;
      }
      case Kind::kTriangles: {
        if (c.count == 0 || !within(BoundsOf(c, false))) break;
        // Only the triangles that reach the dirty area: the renderer's cost per triangle is high even
        // when the clip leaves nothing of it.
        const int* index = indices_.data() + c.firstIndex;
        culled_.clear();
        for (uint32_t t = 0; t + 2 < c.indexCount; t += 3) {
          if (static_cast<uint32_t>(index[t]) >= c.count || static_cast<uint32_t>(index[t + 1]) >= c.count ||
              static_cast<uint32_t>(index[t + 2]) >= c.count) {
            // The renderer refuses and reports the whole list.
            culled_.assign(index, index + c.indexCount);
            break;
          }
          Vec2 a = Position(c, index[t], false), b = Position(c, index[t + 1], false),
               d = Position(c, index[t + 2], false);
          Box box{std::min({a.x, b.x, d.x}), std::min({a.y, b.y, d.y}), std::max({a.x, b.x, d.x}),
                  std::max({a.y, b.y, d.y})};
          if (within(box)) culled_.insert(culled_.end(), index + t, index + t + 3);
        }
        if (culled_.empty()) break;
        if (c.texture)
          target_.Triangles({vertices_.data() + c.first, c.count}, culled_, c.texture);
        else
          target_.FillTriangles({packed_.data() + c.first, c.count}, culled_);
        break;
      }
      case Kind::kText:
        // Laid out again only where it reaches the redrawn area; an unchanged text keeps the bounds
        // measured when it first showed.
        if (within(BoundsOf(c, false))) Draw(c);
        break;
      case Kind::kClip:
        clipTo(c);
        break;
    }
  }
}

void FrameCache::Finish() {
  recording_ = false;
  Vec2 size = target_.OutputSize();
  Box screen{0, 0, size.x, size.y};
  size_t n = commands_.size();
  // Where this frame differs from the last. A change of clip or clear, or a different list, is a
  // change of layout (a popup opening): that frame is drawn straight.
  bool layout = n != previous_.size();
  Box dirty{size.x, size.y, 0, 0};
  auto grow = [&](Box b) {
    dirty = {std::min(dirty.x0, b.x0 - kMargin), std::min(dirty.y0, b.y0 - kMargin), std::max(dirty.x1, b.x1 + kMargin),
             std::max(dirty.y1, b.y1 + kMargin)};
  };
  // On whole pixels: the clear's fill and the clip must cover the same ones, or an edge is blended twice.
  auto onScreen = [&] {
    return Box{std::max(std::floor(dirty.x0), 0.0f), std::max(std::floor(dirty.y0), 0.0f),
               std::min(std::ceil(dirty.x1), size.x), std::min(std::ceil(dirty.y1), size.y)};
  };
  // Compared until the frame is known to be drawn in full.
  for (size_t i = 0; i < n && !layout && onScreen().Area() <= kMostRedrawn * screen.Area(); ++i) {
    Command& c = commands_[i];
    Command& p = previous_[i];
    if (SameAsBefore(c, p)) {
      c.bounds = p.bounds;  // the same drawing covers the same area
      c.bounded = p.bounded;
      continue;
    }
    if (c.kind != p.kind || c.kind == Kind::kClear || c.kind == Kind::kClip) {
      layout = true;
    } else if (c.kind == Kind::kText || (c.count > 0 && p.count > 0)) {
      grow(BoundsOf(c, false));
      grow(BoundsOf(p, true));
    } else if (c.count > 0 || p.count > 0) {
      grow(c.count > 0 ? BoundsOf(c, false) : BoundsOf(p, true));
    }
  }
  dirty = onScreen();
  bool stale = !pictureValid_ || !target_.PictureCurrent() || pictureTextures_ != target_.texturesMade();
  bool whole = layout || dirty.Area() > kMostRedrawn * screen.Area();

  if (target_.KeepsOutput()) {
    // The output itself holds the last frame (software drawing): what changed is drawn into it, and
    // only that part is shown again.
    pictureValid_ = target_.BeginPicture();
    if (whole || stale) {
      for (const Command& c : commands_) Draw(c);
      redrawn_ = 1;
      target_.SetChangedArea(std::nullopt);
    } else {
      if (!dirty.Empty()) Redraw(dirty);
      redrawn_ = dirty.Area() / screen.Area();
      target_.SetChangedArea(dirty.Empty() ? PixelRect{}
                                           : PixelRect{dirty.x0, dirty.y0, dirty.x1 - dirty.x0, dirty.y1 - dirty.y0});
    }
    target_.EndPicture();
    pictureTextures_ = target_.texturesMade();
  } else if (whole || !target_.BeginPicture()) {
    // Most of the screen moving (a match's camera) is drawn straight, as copying the picture would
    // only add to it; the picture is made again at the first frame that changes less.
    for (const Command& c : commands_) Draw(c);
    pictureValid_ = false;
    redrawn_ = 1;
  } else {
    if (stale) {
      for (const Command& c : commands_) Draw(c);
      pictureValid_ = true;
      pictureTextures_ = target_.texturesMade();
    } else if (!dirty.Empty()) {
      Redraw(dirty);
    }
    target_.EndPicture();
    redrawn_ = stale ? 1 : dirty.Area() / screen.Area();
    target_.DrawPicture();
  }
  target_.SetClip(std::nullopt);
  std::swap(commands_, previous_);
  std::swap(packed_, previousPacked_);
  std::swap(vertices_, previousVertices_);
  std::swap(indices_, previousIndices_);
  std::swap(text_, previousText_);
}

Image FrameCache::ReadPixels() {
  return target_.ReadPixels();
}

void FrameCache::Present() {
  target_.Present();
}

}  // namespace eng
