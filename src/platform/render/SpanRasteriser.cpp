#include "platform/render/SpanRasteriser.h"

#include <SDL2/SDL_surface.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace eng {

namespace {

// Corners in half pixels, so pixel centres (x + 0.5) are whole numbers too.
struct Corner {
  int64_t x, y;
  SDL_Color color;
};

// Far past any screen, yet small enough that products of coordinates stay well inside 64 bits.
constexpr float kFarthest = 1 << 28;

int64_t ToHalfPixels(float v, float scale, int offset) {
  float scaled = std::clamp(v * scale, -kFarthest, kFarthest);
  return 2 * (static_cast<int64_t>(static_cast<int>(scaled)) + offset);
}

int64_t FloorDiv(int64_t a, int64_t b) {  // b > 0
  int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

int64_t Cross(const Corner& a, const Corner& b, int64_t px, int64_t py) {
  return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

// An edge owns the centres lying on it when it is a top edge (level, interior below) or a left one.
bool TopLeft(const Corner& a, const Corner& b, bool clockwise) {
  if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
  return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// floor(n / m) while n moves by d at each step, kept without dividing (m > 0).
class FloorStepper {
 public:
  FloorStepper() = default;
  FloorStepper(int64_t n, int64_t d, int64_t m) : m_(m) {
    q_ = FloorDiv(n, m);
    r_ = n - q_ * m;
    dq_ = FloorDiv(d, m);
    dr_ = d - dq_ * m;
  }
  int64_t value() const { return q_; }
  void Next() {
    r_ += dr_;
    int64_t carry = r_ >= m_;  // without a branch: it goes either way at random
    q_ += dq_ + carry;
    r_ -= m_ & -carry;
  }

 private:
  int64_t m_ = 1, q_ = 0, r_ = 0, dq_ = 0, dr_ = 0;  // n = q * m + r, 0 <= r < m
};

// One edge's test, row after row: on a row it covers the columns x with k + s * x >= 0, and k
// moves by dk from one row to the next.
class EdgeWalk {
 public:
  EdgeWalk() = default;
  EdgeWalk(int64_t k, int64_t s, int64_t dk) : k_(k), s_(s), dk_(dk) {
    if (s != 0) bound_ = {k, dk, s < 0 ? -s : s};
  }
  // Narrows [lo, hi] to the columns this edge covers on the current row.
  void Narrow(int64_t& lo, int64_t& hi) const {
    if (s_ > 0)
      lo = std::max(lo, -bound_.value());  // x >= ceil(-k / s)
    else if (s_ < 0)
      hi = std::min(hi, bound_.value());
    else if (k_ < 0)
      hi = lo - 1;
  }
  void NextRow() {
    k_ += dk_;
    bound_.Next();
  }

 private:
  int64_t k_ = 0, s_ = 0, dk_ = 0;
  FloorStepper bound_;  // floor(k / |s|)
};

struct Channels {
  int r, g, b, a;
  uint32_t aMask;
  explicit Channels(const SDL_PixelFormat& f) : r(f.Rshift), g(f.Gshift), b(f.Bshift), a(f.Ashift), aMask(f.Amask) {}
  uint32_t Pack(unsigned cr, unsigned cg, unsigned cb, unsigned ca) const {
    return cr << r | cg << g | cb << b | (aMask ? ca << a : 0);
  }
};

// SDL's blend of a translucent pixel, channel by channel: src * a / 256 + dst * (255 - a) / 256,
// both halves rounded down, the alpha channel mixing 255 in. premultiplied holds the first half.
// Two pixels at once in 64 bits: each channel's product stays inside its own 16 bits.
inline uint64_t Blend(uint64_t premultiplied, uint64_t dst, uint64_t inverse) {
  constexpr uint64_t kEven = 0x00ff00ff00ff00ffull;
  uint64_t even = (((dst & kEven) * inverse) >> 8) & kEven;
  uint64_t odd = (((dst >> 8) & kEven) * inverse) & ~kEven;
  return premultiplied + even + odd;
}

void FillSpan(uint32_t* p, int64_t n, uint32_t pixel) {
  uint64_t two = uint64_t{pixel} << 32 | pixel;
  int64_t i = 0;
  for (; i + 2 <= n; i += 2) std::memcpy(p + i, &two, 8);
  if (i < n) p[i] = pixel;
}

void BlendSpan(uint32_t* p, int64_t n, uint32_t premultiplied, uint32_t inverse) {
  uint64_t two = uint64_t{premultiplied} << 32 | premultiplied;
  int64_t i = 0;
  for (; i + 2 <= n; i += 2) {
    uint64_t d;
    std::memcpy(&d, p + i, 8);
    d = Blend(two, d, inverse);
    std::memcpy(p + i, &d, 8);
  }
  if (i < n) p[i] = static_cast<uint32_t>(Blend(premultiplied, p[i], inverse));
}

uint32_t Premultiply(const Channels& ch, SDL_Color c) {
  return ch.Pack(c.r * c.a >> 8, c.g * c.a >> 8, c.b * c.a >> 8, 255 * c.a >> 8);
}

void FillTriangle(SDL_Surface& surface, const SDL_Rect& clip, const Channels& ch, Corner p0, Corner p1, Corner p2,
                  bool blend) {
  int64_t area = Cross(p0, p1, p2.x, p2.y);
  if (area == 0) return;
  bool clockwise = area > 0;
  int64_t sign = clockwise ? 1 : -1;
  area *= sign;
  const Corner* edges[3][2] = {{&p1, &p2}, {&p2, &p0}, {&p0, &p1}};
  int64_t bias[3];
  for (int e = 0; e < 3; ++e) bias[e] = TopLeft(*edges[e][0], *edges[e][1], clockwise) ? 0 : -1;

  // Rows and columns of the corners' box (in whole pixels), inside the clip.
  int64_t x0 = std::max<int64_t>(std::min({p0.x, p1.x, p2.x}) / 2, clip.x);
  int64_t x1 = std::min<int64_t>(std::max({p0.x, p1.x, p2.x}) / 2, clip.x + clip.w) - 1;
  int64_t y0 = std::max<int64_t>(std::min({p0.y, p1.y, p2.y}) / 2, clip.y);
  int64_t y1 = std::min<int64_t>(std::max({p0.y, p1.y, p2.y}) / 2, clip.y + clip.h) - 1;
  if (x0 > x1 || y0 > y1) return;

  bool uniform = std::memcmp(&p0.color, &p1.color, sizeof(SDL_Color)) == 0 &&
                 std::memcmp(&p1.color, &p2.color, sizeof(SDL_Color)) == 0;
  SDL_Color c = p0.color;
  if (uniform && blend && c.a == 0) return;
  bool mix = blend && !(uniform && c.a == 255);
  uint32_t solid = ch.Pack(c.r, c.g, c.b, c.a);
  uint32_t premultiplied = Premultiply(ch, c), inverse = 255 - c.a;

  // Each edge as sign * Cross(a, b, 2x + 1, 2y + 1) + bias = k + s * x, from the first row on.
  EdgeWalk walks[3];
  for (int e = 0; e < 3; ++e) {
    const Corner& a = *edges[e][0];
    const Corner& b = *edges[e][1];
    int64_t dx = b.x - a.x, dy = b.y - a.y;
    walks[e] = {sign * (dx * (2 * y0 + 1 - a.y) - dy * (1 - a.x)) + bias[e], -2 * sign * dy, 2 * sign * dx};
  }
  auto* rowStart = static_cast<uint8_t*>(surface.pixels);
  for (int64_t y = y0; y <= y1; ++y) {
    int64_t py = 2 * y + 1;
    int64_t lo = x0, hi = x1;
    for (EdgeWalk& w : walks) {
      w.Narrow(lo, hi);
      w.NextRow();
    }
    if (lo > hi) continue;
    auto* row = reinterpret_cast<uint32_t*>(rowStart + y * surface.pitch);
    if (uniform && !mix) {
      FillSpan(row + lo, hi - lo + 1, solid);
    } else if (uniform) {
      BlendSpan(row + lo, hi - lo + 1, premultiplied, inverse);
    } else {
      // Colours mixed by each corner's weight at the pixel's centre, rounded down; each channel's
      // sum moves by a fixed amount from one pixel to the next.
      int64_t px = 2 * lo + 1;
      int64_t w[3] = {sign * Cross(p1, p2, px, py), sign * Cross(p2, p0, px, py), sign * Cross(p0, p1, px, py)};
      int64_t dw[3] = {-2 * sign * (p2.y - p1.y), -2 * sign * (p0.y - p2.y), -2 * sign * (p1.y - p0.y)};
      FloorStepper mixed[4];
      Uint8 SDL_Color::*channels[4] = {&SDL_Color::r, &SDL_Color::g, &SDL_Color::b, &SDL_Color::a};
      for (int k = 0; k < 4; ++k) {
        int64_t c0 = p0.color.*channels[k], c1 = p1.color.*channels[k], c2 = p2.color.*channels[k];
        mixed[k] = {w[0] * c0 + w[1] * c1 + w[2] * c2, dw[0] * c0 + dw[1] * c1 + dw[2] * c2, area};
      }
      for (int64_t x = lo; x <= hi; ++x) {
        auto cr = static_cast<unsigned>(mixed[0].value()), cg = static_cast<unsigned>(mixed[1].value());
        auto cb = static_cast<unsigned>(mixed[2].value()), ca = static_cast<unsigned>(mixed[3].value());
        for (FloorStepper& m : mixed) m.Next();
        if (!blend || ca == 255)
          row[x] = ch.Pack(cr, cg, cb, ca);
        else if (ca != 0)
          row[x] = static_cast<uint32_t>(
              Blend(Premultiply(ch, {Uint8(cr), Uint8(cg), Uint8(cb), Uint8(ca)}), row[x], 255 - ca));
      }
    }
  }
}

}  // namespace

bool SpanRasteriser::Supports(const SDL_Surface& surface) {
  const SDL_PixelFormat* f = surface.format;
  return f && f->BytesPerPixel == 4 && f->Rloss == 0 && f->Gloss == 0 && f->Bloss == 0 &&
         (f->Amask == 0 || f->Aloss == 0) && f->Rshift % 8 == 0 && f->Gshift % 8 == 0 && f->Bshift % 8 == 0 &&
         f->Ashift % 8 == 0;
}

SDL_Color SpanRasteriser::ToBytes(Color c) {
  // Rounded half away from zero, as lround does, without its call (in double, so adding the half is exact).
  auto channel = [](float v) {
    return static_cast<Uint8>(v > 0 ? static_cast<int>(std::min(v, 1.0f) * 255.0f + 0.5) : 0);
  };
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

void SpanRasteriser::Pack(std::span<const Vertex> vertices, std::vector<PackedVertex>& out) {
  out.reserve(out.size() + vertices.size());
  Color last{-1, -1, -1, -1};
  SDL_Color bytes{};
  for (const Vertex& v : vertices) {
    if (!(v.color == last)) {
      last = v.color;
      bytes = ToBytes(last);
    }
    out.push_back({v.position, bytes});
  }
}

void SpanRasteriser::Fill(SDL_Surface& surface, SDL_Rect clip, std::span<const PackedVertex> vertices,
                          std::span<const int> indices, float scale, SDL_Point offset) {
  SDL_Rect whole{0, 0, surface.w, surface.h};
  if (!SDL_IntersectRect(&clip, &whole, &clip)) return;
  Channels ch(*surface.format);
  auto corner = [&](int i) {
    const PackedVertex& v = vertices[static_cast<size_t>(i)];
    return Corner{ToHalfPixels(v.position.x, scale, offset.x), ToHalfPixels(v.position.y, scale, offset.y), v.color};
  };
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    Corner a = corner(indices[t]), b = corner(indices[t + 1]), c = corner(indices[t + 2]);
    // Blending an opaque triangle would copy its colours anyway.
    bool blend = a.color.a != 255 || b.color.a != 255 || c.color.a != 255;
    FillTriangle(surface, clip, ch, a, b, c, blend);
  }
}

}  // namespace eng
