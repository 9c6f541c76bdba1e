#pragma once
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vec2.h"
#include "platform/render/Affine.h"

namespace eng {

class Renderer;

struct MeshVertex {
  Vec2 position;
  Color color;
};

// Coloured triangles in some local space (a sprite's units, or screen pixels). Sprites keep one
// tessellated mesh and map it to the screen each draw, so they stay sharp at every zoom; fills and
// scrolling strips are cut from it with half-plane clips.
class Mesh {
 public:
  std::vector<MeshVertex> vertices;
  std::vector<int> indices;  // three per triangle

  bool empty() const { return indices.empty(); }
  void AddTriangle(const MeshVertex& p, const MeshVertex& q, const MeshVertex& r);
  void Append(const Mesh& other, Vec2 offset = {});
  // The part where Dot(normal, p) >= offset; colours are interpolated along cut edges.
  Mesh ClippedToHalfPlane(Vec2 normal, float offset) const;
  Mesh ClippedToRect(Vec2 min, Vec2 max) const;
  // Corners alike in every bit become one vertex that their triangles share, so a draw maps each
  // once. Shapes are built a triangle at a time; what is drawn stays exactly the same.
  void Weld();
  // Each vertex mapped by toScreen, its colour multiplied by tint.
  void Draw(Renderer& renderer, const Affine& toScreen, Color tint) const;
};

}  // namespace eng
