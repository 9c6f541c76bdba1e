/*
 * Turns a list of points into one polyline mesh in screen pixels and draws it with a single call.
 * Each draw measures the distance along the points, then gives each point a fraction t of the
 * total, and t sets both its width and its colour. Points, widths and colours are all final before
 * the mesh is built, so the draw adds only a white tint.
 */
#include "platform/render/LineRenderer.h"

#include <cmath>

#include "platform/core/FieldReader.h"
#include "platform/core/MathUtil.h"
#include "platform/render/Affine.h"
#include "platform/render/Camera.h"
#include "platform/render/Shapes.h"

namespace eng {

void LineRenderer::SetPosition(int index, Vec2 position) {
  if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = position;
}

Vec2 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? positions[static_cast<size_t>(index)] : Vec2{};
}

Color LineRenderer::ColorAt(float t) const {
  if (colors.empty()) return Color::Lerp(startColor, endColor, t);
  if (colors.size() == 1) return colors[0];
  float at = Clamp01(t) * static_cast<float>(colors.size() - 1);
  // Held to the last pair so that i + 1 exists: with 3 colours, t = 1 gives at = 2 but i = 1, and
  // the blend of 1 lands on colors[2].
  size_t i = std::min(static_cast<size_t>(at), colors.size() - 2);
  return Color::Lerp(colors[i], colors[i + 1], at - static_cast<float>(i));
}

void LineRenderer::DrawWorld(Renderer& renderer, const Camera& camera) {
  if (positions.size() < 2) return;
  Affine toScreen = camera.WorldToScreenMatrix();
  if (!useWorldSpace) toScreen = toScreen * Affine::World(transform());
  // Widths are scaled by this alone; the object's own transform affects just the points.
  float ppu = camera.PixelsPerUnit();
  // Kept between draws: lines are drawn every frame.
  static thread_local std::vector<float> along;
  static thread_local std::vector<Shapes::LinePoint> points;
  static thread_local Mesh mesh;
  along.assign(positions.size(), 0);
  for (size_t i = 1; i < positions.size(); ++i)
    along[i] = along[i - 1] + Vec2::Distance(positions[i - 1], positions[i]);
  // A loop's closing segment is not measured, so t reaches 1 at the last listed point.
  float total = along.back();
  points.clear();
  for (size_t i = 0; i < positions.size(); ++i) {
    // When all points coincide there is no length to divide by, so t goes by index: three such
    // points get 0, 0.5 and 1.
    float t = total > 0 ? along[i] / total : static_cast<float>(i) / static_cast<float>(positions.size() - 1);
    points.push_back({toScreen.Apply(positions[i]), Lerp(startWidth, endWidth, t) * ppu, ColorAt(t)});
  }
  mesh.vertices.clear();
  mesh.indices.clear();
  Shapes::AddPolyline(mesh, points, loop, roundCorners);
  mesh.Draw(renderer, {}, {1, 1, 1, 1});
}

void LineRenderer::Load(FieldReader& fields) {
  fields.Read("positions", positions);
  fields.Read("useWorldSpace", useWorldSpace);
  float width;
  // Read ahead of startWidth and endWidth, so that either can still override the shared width.
  if (fields.Read("width", width)) SetWidth(width);
  fields.Read("startWidth", startWidth);
  fields.Read("endWidth", endWidth);
  fields.Read("startColor", startColor);
  fields.Read("endColor", endColor);
  fields.Read("colors", colors);
  fields.Read("loop", loop);
  fields.Read("roundCorners", roundCorners);
  fields.Read("sortingLayer", sortingLayer);
  fields.Read("sortingOrder", sortingOrder);
}

}  // namespace eng
