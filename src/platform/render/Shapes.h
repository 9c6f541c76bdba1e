#pragma once
#include <span>

#include "platform/core/Color.h"
#include "platform/core/Vec2.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

// Tessellation of the vector shapes sprites are made of, and the same shapes drawn straight in
// screen pixels (UI, debug overlays).
namespace eng::Shapes {

inline constexpr int kCircleSegments = 40;
inline constexpr int kCornerSegments = 8;

struct LinePoint {
  Vec2 position;
  float width = 0;
  Color color;
};

// A simple polygon of either winding, concave allowed (ear clipping); fewer than 3 points add nothing.
void AddPolygon(Mesh& mesh, std::span<const Vec2> points, Color color);
void AddCircle(Mesh& mesh, Vec2 centre, float radius, Color color, int segments = kCircleSegments);
// min is the corner with the smallest coordinates; the radius is clamped to half the shorter side.
void AddRoundedRect(Mesh& mesh, Vec2 min, Vec2 size, float radius, Color color);
// Width and colour may change along the line; round adds round caps and joints.
void AddPolyline(Mesh& mesh, std::span<const LinePoint> points, bool closed, bool round);
void AddPolyline(Mesh& mesh, std::span<const Vec2> points, float width, Color color, bool closed, bool round);

// Screen space: pixels, origin top-left, y down.
void FillRect(Renderer& renderer, PixelRect rect, Color color);
void FillPolygon(Renderer& renderer, std::span<const Vec2> points, Color color);
void FillCircle(Renderer& renderer, Vec2 centre, float radius, Color color);
void FillRoundedRect(Renderer& renderer, PixelRect rect, float radius, Color color);
void Polyline(Renderer& renderer, std::span<const Vec2> points, float width, Color color, bool closed = false,
              bool round = false);

}  // namespace eng::Shapes
