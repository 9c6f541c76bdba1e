/*
 * Builds, cuts, compacts and draws indexed triangle lists. New triangles bring three vertices of
 * their own, clips return a new mesh and leave the source as it was, and Weld merges identical
 * vertices in place. The code relies on indices coming in threes and pointing into vertices, so
 * whatever moves vertices must rewrite the indices with them.
 */
#include "platform/render/Mesh.h"

#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/Renderer.h"

namespace eng {

namespace {
MeshVertex LerpVertex(const MeshVertex& p, const MeshVertex& q, float t) {
  return {Vec2::Lerp(p.position, q.position, t), Color::Lerp(p.color, q.color, t)};
}
}  // namespace

void Mesh::AddTriangle(const MeshVertex& p, const MeshVertex& q, const MeshVertex& r) {
  int base = static_cast<int>(vertices.size());
  vertices.push_back(p);
  vertices.push_back(q);
  vertices.push_back(r);
  indices.insert(indices.end(), {base, base + 1, base + 2});
}

void Mesh::Append(const Mesh& other, Vec2 offset) {
  // Taken before anything is added, as other's indices count from its own zero: with 6 vertices
  // already here, its index 2 becomes 8.
  int base = static_cast<int>(vertices.size());
  for (const MeshVertex& v : other.vertices) vertices.push_back({v.position + offset, v.color});
  for (int i : other.indices) indices.push_back(base + i);
}

Mesh Mesh::ClippedToHalfPlane(Vec2 normal, float offset) const {
  Mesh out;
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const MeshVertex* tri[3] = {&vertices[indices[i]], &vertices[indices[i + 1]], &vertices[indices[i + 2]]};
    float dist[3];
    int inside = 0;
    for (int k = 0; k < 3; ++k) {
      dist[k] = Vec2::Dot(normal, tri[k]->position) - offset;
      if (dist[k] >= 0) ++inside;
    }
    if (inside == 3) {
      out.AddTriangle(*tri[0], *tri[1], *tri[2]);
      continue;
    }
    if (inside == 0) continue;
    // One triangle cut by a line leaves at most a quadrilateral.
    MeshVertex poly[4];
    // Walks the edges in order, keeping inside corners and adding a point at each crossing.
    // Distances 1, -1, -3 keep corner 0, cut edge 0-1 at 1 / 2 = 0.5 and edge 2-0 at -3 / -4 =
    // 0.75. The ends lie on different sides, so the divisor is never zero.
    int n = 0;
    for (int k = 0; k < 3; ++k) {
      int next = (k + 1) % 3;
      if (dist[k] >= 0) poly[n++] = *tri[k];
      if ((dist[k] >= 0) != (dist[next] >= 0))
        poly[n++] = LerpVertex(*tri[k], *tri[next], dist[k] / (dist[k] - dist[next]));
    }
    // A fan from the first point: four points give 0-1-2 and 0-2-3.
    for (int k = 1; k + 1 < n; ++k) out.AddTriangle(poly[0], poly[k], poly[k + 1]);
  }
  return out;
}

Mesh Mesh::ClippedToRect(Vec2 min, Vec2 max) const {
  // Upper bounds use negated normals, since x <= max.x is the same as -x >= -max.x.
  return ClippedToHalfPlane({1, 0}, min.x)
      .ClippedToHalfPlane({-1, 0}, -max.x)
      .ClippedToHalfPlane({0, 1}, min.y)
      .ClippedToHalfPlane({0, -1}, -max.y);
}

void Mesh::Weld() {
  static_assert(sizeof(MeshVertex) == 6 * sizeof(float), "compared and hashed as plain bytes");
  auto bytes = [&](int i) {
    return std::string_view(reinterpret_cast<const char*>(&vertices[static_cast<size_t>(i)]), sizeof(MeshVertex));
  };
  // A corner's bytes, where it was kept, to its new index; kept corners are never moved again.
  std::unordered_map<std::string_view, int> first;
  std::vector<int> remap(vertices.size());
  int kept = 0;
  for (int i = 0; i < static_cast<int>(vertices.size()); ++i) {
    if (auto it = first.find(bytes(i)); it != first.end()) {
      remap[static_cast<size_t>(i)] = it->second;
      continue;
    }
    vertices[static_cast<size_t>(kept)] = vertices[static_cast<size_t>(i)];
    // The key must view the kept slot, not slot i, which a later corner may overwrite.
    first.emplace(bytes(kept), kept);
    remap[static_cast<size_t>(i)] = kept++;
  }
  // The views in first may dangle from here on; only remap is used below.
  vertices.resize(static_cast<size_t>(kept));
  vertices.shrink_to_fit();
  for (int& i : indices) i = remap[static_cast<size_t>(i)];
}

void Mesh::Draw(Renderer& renderer, const Affine& toScreen, Color tint) const {
  if (indices.empty()) return;
  renderer.MeshTriangles(vertices, indices, toScreen, tint);
}

}  // namespace eng
