#pragma once
#include <SDL2/SDL_rect.h>
#include <SDL2/SDL_render.h>

#include <span>
#include <vector>

#include "platform/render/Renderer.h"

struct SDL_Surface;

namespace eng {

// A corner as the frame is recorded and filled: screen position and colour already in bytes, so
// neither the recording nor the fill converts colours per corner, and a frame's corners take 12
// bytes each instead of 32.
struct PackedVertex {
  Vec2 position;
  SDL_Color color;
};

// Fills coloured triangles straight into a surface of 32-bit pixels, covering and blending the
// pixels exactly as SDL's software renderer does (corners cut to whole pixels, a pixel covered when
// its centre is inside, a centre on a shared edge given to the top or left triangle, colours mixed
// across the corners). SDL tests every pixel of each triangle's box and blends through a scratch
// surface made per triangle; this fills each row over its covered span only and blends in place,
// which is what makes big and translucent shapes cheap.
class SpanRasteriser {
 public:
  // Whether it can draw into surfaces of this kind (4 bytes a pixel, 8 bits a channel); SDL draws the rest.
  static bool Supports(const SDL_Surface& surface);

  // Positions map to pixels by int(position * scale) + offset; clip is in the surface's pixels.
  // Colours are rounded to 8 bits a channel as SDL's are; a triangle with a translucent corner is
  // mixed with what is there by its alpha, any other is written.
  static void Fill(SDL_Surface& surface, SDL_Rect clip, std::span<const PackedVertex> vertices,
                   std::span<const int> indices, float scale, SDL_Point offset);
  // A colour as SDL takes it: each channel clamped and rounded to 0..255.
  static SDL_Color ToBytes(Color c);
  // Appends vertices to out with their colours in bytes (each run of equal colours rounded once).
  static void Pack(std::span<const Vertex> vertices, std::vector<PackedVertex>& out);
};

}  // namespace eng
