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

// One edge's test along a row: covered where k + s * x >= 0 for the pixel column x.
struct EdgeRow {
  int64_t k, s;
  // Narrows [lo, hi] to the columns this edge covers.
  void Narrow(int64_t& lo, int64_t& hi) const {
    if (s > 0)
      lo = std::max(lo, -FloorDiv(k, s));  // x >= ceil(-k / s)
    else if (s < 0)
      hi = std::min(hi, FloorDiv(k, -s));
    else if (k < 0)
      hi = lo - 1;
  }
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
inline uint32_t Blend(uint32_t premultiplied, uint32_t dst, uint32_t inverse) {
  uint32_t even = (((dst & 0x00ff00ffu) * inverse) >> 8) & 0x00ff00ffu;
  uint32_t odd = (((dst >> 8) & 0x00ff00ffu) * inverse) & 0xff00ff00u;
  return premultiplied + even + odd;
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

  auto* rowStart = static_cast<uint8_t*>(surface.pixels);
  for (int64_t y = y0; y <= y1; ++y) {
    int64_t py = 2 * y + 1;
    int64_t lo = x0, hi = x1;
    for (int e = 0; e < 3 && lo <= hi; ++e) {
      const Corner& a = *edges[e][0];
      const Corner& b = *edges[e][1];
      // sign * Cross(a, b, 2x + 1, py) + bias, as k + s * x.
      int64_t dy = b.y - a.y;
      int64_t at = sign * ((b.x - a.x) * (py - a.y) - dy * (1 - a.x)) + bias[e];
      EdgeRow{at, -2 * sign * dy}.Narrow(lo, hi);
    }
    if (lo > hi) continue;
    auto* row = reinterpret_cast<uint32_t*>(rowStart + y * surface.pitch);
    if (uniform && !mix) {
      std::fill(row + lo, row + hi + 1, solid);
    } else if (uniform) {
      for (int64_t x = lo; x <= hi; ++x) row[x] = Blend(premultiplied, row[x], inverse);
    } else {
      // Colours mixed by each corner's weight at the pixel's centre, rounded down.
      for (int64_t x = lo; x <= hi; ++x) {
        int64_t px = 2 * x + 1;
        int64_t w0 = sign * Cross(p1, p2, px, py), w1 = sign * Cross(p2, p0, px, py), w2 = sign * Cross(p0, p1, px, py);
        auto mixed = [&](Uint8 SDL_Color::*channel) {
          return static_cast<unsigned>(
              (w0 * (p0.color.*channel) + w1 * (p1.color.*channel) + w2 * (p2.color.*channel)) / area);
        };
        SDL_Color m{static_cast<Uint8>(mixed(&SDL_Color::r)), static_cast<Uint8>(mixed(&SDL_Color::g)),
                    static_cast<Uint8>(mixed(&SDL_Color::b)), static_cast<Uint8>(mixed(&SDL_Color::a))};
        if (!blend || m.a == 255)
          row[x] = ch.Pack(m.r, m.g, m.b, m.a);
        else if (m.a != 0)
          row[x] = Blend(Premultiply(ch, m), row[x], 255 - m.a);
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

void SpanRasteriser::Fill(SDL_Surface& surface, SDL_Rect clip, std::span<const SDL_Vertex> vertices,
                          std::span<const int> indices, float scale, SDL_Point offset, bool blend) {
  SDL_Rect whole{0, 0, surface.w, surface.h};
  if (!SDL_IntersectRect(&clip, &whole, &clip)) return;
  Channels ch(*surface.format);
  auto corner = [&](int i) {
    const SDL_Vertex& v = vertices[static_cast<size_t>(i)];
    return Corner{ToHalfPixels(v.position.x, scale, offset.x), ToHalfPixels(v.position.y, scale, offset.y), v.color};
  };
  for (size_t t = 0; t + 2 < indices.size(); t += 3)
    FillTriangle(surface, clip, ch, corner(indices[t]), corner(indices[t + 1]), corner(indices[t + 2]), blend);
}

}  // namespace eng
