/*
 * Turns outlines into coloured triangles, either appended to a caller's mesh or drawn at once. The
 * Add functions build geometry: polygons by clipping ears, circles and rounded rectangles as fans
 * around their centre, and lines as quads whose corners are shared at the joints. The mesh-based
 * screen functions fill a temporary mesh through them and draw it, while FillRect sends its two
 * triangles directly. Rounded rectangles and lines reuse thread-local buffers, which are emptied
 * or overwritten before each use.
 */
#include "platform/render/Shapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng::Shapes {

namespace {

// Shoelace sum whose sign gives the winding: (0,0), (1,0), (1,1), (0,1) yields +1, and the same
// points reversed yield -1.
float SignedArea(std::span<const Vec2> p) {
  float area = 0;
  for (size_t i = 0; i < p.size(); ++i) area += Vec2::Cross(p[i], p[(i + 1) % p.size()]);
  return area / 2;
}

// Needs a, b, c in positive winding. A point exactly on an edge counts as inside.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Vec2::Cross(b - a, p - a) >= 0 && Vec2::Cross(c - b, p - b) >= 0 && Vec2::Cross(a - c, p - c) >= 0;
}

// Joins each ring point to the next and the last to the first, so the ring must not repeat its
// first point. Every part of the ring must be visible from centre, or triangles would overlap.
void AddFan(Mesh& mesh, Vec2 centre, std::span<const Vec2> ring, Color color) {
  for (size_t i = 0; i < ring.size(); ++i)
    mesh.AddTriangle({centre, color}, {ring[i], color}, {ring[(i + 1) % ring.size()], color});
}

// Into out, emptied first: panels are outlined every frame, so the caller's buffer is reused.
void RoundedRectOutline(Vec2 min, Vec2 size, float radius, std::vector<Vec2>& out) {
  // A 10 by 4 box asked for radius 5 gets 2, so opposite arcs can meet but never cross.
  radius = std::clamp(radius, 0.0f, std::min(size.x, size.y) / 2);
  Vec2 max = min + size;
  out.clear();
  if (radius <= 0) {
    out.insert(out.end(), {min, {max.x, min.y}, max, {min.x, max.y}});
    return;
  }
  const Vec2 centres[4] = {{max.x - radius, min.y + radius},
                           {max.x - radius, max.y - radius},
                           {min.x + radius, max.y - radius},
                           {min.x + radius, min.y + radius}};
  // The arcs follow each other by rising angle, so one arc's end joins the next one's start along
  // a straight side. Corner 0 goes from -90 degrees (smallest y) to 0 (largest x). Both ends are
  // included, which gives 4 * 9 = 36 points.
  for (int corner = 0; corner < 4; ++corner) {
    float start = -90.0f + 90.0f * corner;
    for (int k = 0; k <= kCornerSegments; ++k) {
      float angle = (start + 90.0f * k / kCornerSegments) * kDeg2Rad;
      out.push_back(centres[corner] + Vec2{std::cos(angle), std::sin(angle)} * radius);
    }
  }
}

// Unit direction turned a quarter: going along (1,0) gives (0,1). The points must differ, or there
// is no direction to turn.
Vec2 Normal(Vec2 from, Vec2 to) {
  Vec2 d = (to - from).Normalized();
  return {-d.y, d.x};
}

}  // namespace

void AddPolygon(Mesh& mesh, std::span<const Vec2> points, Color color) {
  if (points.size() < 3) return;
  std::vector<Vec2> ring(points.begin(), points.end());
  // The corner test and InTriangle below both assume positive winding, so a negative ring is
  // reversed first.
  if (SignedArea(ring) < 0) std::reverse(ring.begin(), ring.end());
  while (ring.size() > 3) {
    size_t n = ring.size();
    bool clipped = false;
    for (size_t i = 0; i < n && !clipped; ++i) {
      Vec2 a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
      if (Vec2::Cross(b - a, c - b) <= 0) continue;  // reflex or flat corner
      bool ear = true;
      // An ear can be cut only if no other vertex lies in its triangle; otherwise the cut would
      // cover ground outside a concave outline.
      for (size_t k = 0; k < n && ear; ++k) {
        if (k == i || k == (i + 1) % n || k == (i + n - 1) % n) continue;
        if (InTriangle(ring[k], a, b, c)) ear = false;
      }
      if (!ear) continue;
      mesh.AddTriangle({a, color}, {b, color}, {c, color});
      // Removing b leaves the edge from a to c in its place. The scan then restarts, because n and
      // the neighbours have changed.
      ring.erase(ring.begin() + static_cast<long>(i));
      clipped = true;
    }
    // Self-crossing or degenerate outlines have no ear left; a fan still shows them roughly.
    if (!clipped) break;
  }
  // Normally three points remain here and this adds the last triangle.
  for (size_t i = 1; i + 1 < ring.size(); ++i)
    mesh.AddTriangle({ring[0], color}, {ring[i], color}, {ring[i + 1], color});
}

void AddCircle(Mesh& mesh, Vec2 centre, float radius, Color color, int segments) {
  if (radius <= 0 || segments < 3) return;
  std::vector<Vec2> ring(static_cast<size_t>(segments));
  for (int i = 0; i < segments; ++i) {
    float angle = 2 * kPi * i / segments;
    ring[static_cast<size_t>(i)] = centre + Vec2{std::cos(angle), std::sin(angle)} * radius;
  }
  AddFan(mesh, centre, ring, color);
}

void AddRoundedRect(Mesh& mesh, Vec2 min, Vec2 size, float radius, Color color) {
  if (size.x <= 0 || size.y <= 0) return;
  static thread_local std::vector<Vec2> outline;
  RoundedRectOutline(min, size, radius, outline);
  AddFan(mesh, min + size / 2, outline, color);
}

void AddPolyline(Mesh& mesh, std::span<const LinePoint> input, bool closed, bool round) {
  // Kept between calls: lines are drawn every frame.
  static thread_local std::vector<LinePoint> pts;
  static thread_local std::vector<Vec2> offsets;
  pts.clear();
  // Points closer than 1e-6 to the last kept one are dropped, since a zero-length segment has no
  // normal.
  for (const LinePoint& p : input)
    if (pts.empty() || Vec2::Distance(pts.back().position, p.position) > 1e-6f) pts.push_back(p);
  // A closed line may repeat its first point at the end; the wrap-around segment would then have
  // no length.
  if (closed && pts.size() > 2 && Vec2::Distance(pts.front().position, pts.back().position) <= 1e-6f) pts.pop_back();
  if (pts.size() < 2) {
    if (round && !pts.empty()) AddCircle(mesh, pts[0].position, pts[0].width / 2, pts[0].color, 16);
    return;
  }
  size_t n = pts.size();
  offsets.assign(n, {});
  // Each point gets one offset along the average of its segments' normals; an open line's ends use
  // their single normal. At a right-angle turn with width 2, cosHalf is about 0.707, so the offset
  // is about 1.414 long and both segments keep their full width.
  for (size_t i = 0; i < n; ++i) {
    bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < n;
    Vec2 nPrev = hasPrev ? Normal(pts[(i + n - 1) % n].position, pts[i].position) : Vec2{};
    Vec2 nNext = hasNext ? Normal(pts[i].position, pts[(i + 1) % n].position) : Vec2{};
    Vec2 normal = hasPrev && hasNext ? (nPrev + nNext).Normalized() : (hasPrev ? nPrev : nNext);
    if (normal.SqrLength() == 0) normal = nNext.SqrLength() > 0 ? nNext : nPrev;  // a full turn back
    float cosHalf = Vec2::Dot(normal, hasNext ? nNext : nPrev);
    // The miter grows without bound at sharp turns; cap it at twice the half width.
    float miter = 1.0f / std::max(cosHalf, 0.5f);
    offsets[i] = normal * (pts[i].width / 2 * miter);
  }
  // Closing adds the segment from the last point back to the first.
  size_t segments = closed ? n : n - 1;
  for (size_t i = 0; i < segments; ++i) {
    size_t j = (i + 1) % n;
    // Neighbouring segments use the same offset at their common point, so their quads meet there
    // without a gap.
    MeshVertex l0{pts[i].position + offsets[i], pts[i].color}, r0{pts[i].position - offsets[i], pts[i].color};
    MeshVertex l1{pts[j].position + offsets[j], pts[j].color}, r1{pts[j].position - offsets[j], pts[j].color};
    mesh.AddTriangle(l0, r0, r1);
    mesh.AddTriangle(l0, r1, l1);
  }
  if (round)
    for (const LinePoint& p : pts) AddCircle(mesh, p.position, p.width / 2, p.color, 16);
}

void AddPolyline(Mesh& mesh, std::span<const Vec2> points, float width, Color color, bool closed, bool round) {
  std::vector<LinePoint> pts;
  pts.reserve(points.size());
  for (Vec2 p : points) pts.push_back({p, width, color});
  AddPolyline(mesh, pts, closed, round);
}

void FillRect(Renderer& renderer, PixelRect r, Color color) {
  const Vertex v[4] = {{{r.x, r.y}, color, {}},
                       {{r.x + r.w, r.y}, color, {}},
                       {{r.x + r.w, r.y + r.h}, color, {}},
                       {{r.x, r.y + r.h}, color, {}}};
  // Both triangles share the diagonal from corner 0 to corner 2.
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  renderer.Triangles(v, idx);
}

void FillPolygon(Renderer& renderer, std::span<const Vec2> points, Color color) {
  Mesh mesh;
  AddPolygon(mesh, points, color);
  mesh.Draw(renderer, {}, {1, 1, 1, 1});
}

// The segment count is 0.8 per pixel of radius: 50 gives 40, while radii up to 20 stay at 16 and
// those from 120 on at 96.
void FillCircle(Renderer& renderer, Vec2 centre, float radius, Color color) {
  Mesh mesh;
  // Big circles on screen need more segments to stay round.
  AddCircle(mesh, centre, radius, color, std::clamp(static_cast<int>(radius * 0.8f), 16, 96));
  mesh.Draw(renderer, {}, {1, 1, 1, 1});
}

void FillRoundedRect(Renderer& renderer, PixelRect r, float radius, Color color) {
  Mesh mesh;
  AddRoundedRect(mesh, {r.x, r.y}, {r.w, r.h}, radius, color);
  mesh.Draw(renderer, {}, {1, 1, 1, 1});
}

void Polyline(Renderer& renderer, std::span<const Vec2> points, float width, Color color, bool closed, bool round) {
  Mesh mesh;
  AddPolyline(mesh, points, width, color, closed, round);
  mesh.Draw(renderer, {}, {1, 1, 1, 1});
}

}  // namespace eng::Shapes
