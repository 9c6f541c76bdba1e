#include "platform/render/Renderer.h"

#include <vector>

namespace eng {

void MapMesh(std::span<const MeshVertex> vertices, const Affine& toScreen, Color tint, std::vector<Vertex>& out) {
  out.reserve(out.size() + vertices.size());
  if (tint == Color{1, 1, 1, 1}) {  // most draws: the colours as they are
    for (const MeshVertex& v : vertices) out.push_back({toScreen.Apply(v.position), v.color, {}});
    return;
  }
  for (const MeshVertex& v : vertices)
    out.push_back({toScreen.Apply(v.position),
                   {v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b, v.color.a * tint.a},
                   {}});
}

void Renderer::MeshTriangles(std::span<const MeshVertex> vertices, std::span<const int> indices, const Affine& toScreen,
                             Color tint) {
  // Reused between draws: sprites are drawn by the hundred every frame.
  static thread_local std::vector<Vertex> scratch;
  scratch.clear();
  MapMesh(vertices, toScreen, tint, scratch);
  Triangles(scratch, indices);
}

}  // namespace eng
