/*
 * Turns an outline into counter-clockwise convex polygons of at most eight corners. Split drives
 * it: it cleans the points, tests for self-crossing and fixes the winding, then keeps a convex
 * outline whole, cuts another simple one into triangles and merges them back, or falls back to the
 * hull. The results are fanned down to size, hulled and cleaned once more, and dropped if they
 * fail the last checks. Triangles and merged pieces are indices into the cleaned points, so those
 * points must keep their order until Points has turned the indices back into coordinates.
 */
#include "platform/physics/ConvexPieces.h"

#include <box2d/b2_common.h>
#include <box2d/b2_math.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr int kMaxVertices = 8;         // b2_maxPolygonVertices
constexpr float kWeld = 0.005f;         // b2_linearSlop: closer points are one point to Box2D
constexpr float kMinPieceArea = 1e-6f;  // well above Box2D's centroid assertion

float Cross(Vec2 o, Vec2 a, Vec2 b) {
  return Vec2::Cross(a - o, b - o);
}

// Points far beyond any arena only come from broken data and would overflow the area sums.
bool Usable(Vec2 p) {
  return std::fabs(p.x) <= 1e6f && std::fabs(p.y) <= 1e6f;  // false for NaN too
}

// Drops unusable points, near-duplicates and straight-through points.
std::vector<Vec2> Clean(const std::vector<Vec2>& in) {
  std::vector<Vec2> pts;
  for (Vec2 p : in)
    if (Usable(p) && (pts.empty() || (p - pts.back()).SqrLength() > kWeld * kWeld)) pts.push_back(p);
  while (pts.size() > 1 && (pts.front() - pts.back()).SqrLength() <= kWeld * kWeld) pts.pop_back();
  // Removing a corner gives its neighbours a new angle, so passes repeat until one removes
  // nothing.
  bool removed = true;
  while (removed && pts.size() >= 3) {
    removed = false;
    for (size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
      Vec2 a = pts[(i + pts.size() - 1) % pts.size()], b = pts[i], c = pts[(i + 1) % pts.size()];
      // The cross product is both lengths times the sine of the turn, so dividing them out this
      // way tests the angle whatever the size. (0,0), (1,0), (2,0) gives 0 and loses its middle
      // point; a spike that doubles straight back goes too.
      float lengths = (b - a).Length() * (c - b).Length();
      if (std::fabs(Cross(a, b, c)) <= 1e-6f * lengths) {
        pts.erase(pts.begin() + static_cast<long>(i));
        removed = true;
      }
    }
  }
  return pts;
}

// Monotone chain: sorts left to right, then builds the lower side and the upper side, popping
// points that do not turn left. Popping on 0 also leaves out points along a straight side. Fewer
// than three points come back merely sorted.
std::vector<Vec2> Hull(std::vector<Vec2> pts) {
  std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (pts.size() < 3) return pts;
  std::vector<Vec2> h(2 * pts.size());
  size_t k = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && Cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
    h[k++] = pts[i];
  }
  // t keeps the finished lower side from being popped while the upper side is built.
  for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && Cross(h[k - 2], h[k - 1], pts[i - 1]) <= 0) --k;
    h[k++] = pts[i - 1];
  }
  // The upper side ends on the starting point again, so the last entry is dropped: a square leaves
  // k at 5 and keeps 4.
  h.resize(k - 1);
  return h;
}

// Needs a counter-clockwise triangle. The border counts as inside, so a vertex lying on an ear's
// edge blocks that ear.
bool PointInTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  float d1 = Cross(a, b, c), d2 = Cross(a, b, d), d3 = Cross(c, d, a), d4 = Cross(c, d, b);
  // A zero means an end lies on the other segment's line; such touching or overlapping does not
  // count as a crossing.
  return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
}

bool IsSimple(const std::vector<Vec2>& p) {
  size_t n = p.size();
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
      if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return false;
    }
  return true;
}

// Ear clipping into triangles (indices into pts, counter-clockwise). False when no ear is found.
bool Triangulate(const std::vector<Vec2>& pts, std::vector<std::vector<int>>& tris) {
  std::vector<int> ring(pts.size());
  for (size_t i = 0; i < ring.size(); ++i) ring[i] = static_cast<int>(i);
  // Each clip removes one corner, so n points give n - 2 triangles. Needs counter-clockwise
  // points, since a left turn is what marks a convex corner.
  while (ring.size() > 3) {
    bool clipped = false;
    for (size_t i = 0; i < ring.size(); ++i) {
      int a = ring[(i + ring.size() - 1) % ring.size()], b = ring[i], c = ring[(i + 1) % ring.size()];
      if (Cross(pts[a], pts[b], pts[c]) <= 0) continue;  // reflex corner
      bool empty = true;
      for (int v : ring)
        if (v != a && v != b && v != c && PointInTriangle(pts[v], pts[a], pts[b], pts[c])) {
          empty = false;
          break;
        }
      if (!empty) continue;
      tris.push_back({a, b, c});
      ring.erase(ring.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    // Triangles found so far stay in tris; Split ignores them and uses the hull.
    if (!clipped) return false;
  }
  tris.push_back(ring);
  return true;
}

std::vector<Vec2> Points(const std::vector<Vec2>& pts, const std::vector<int>& idx) {
  std::vector<Vec2> out;
  for (int i : idx) out.push_back(pts[i]);
  return out;
}

// Hertel-Mehlhorn: glue neighbouring pieces along shared diagonals while the result stays convex and small.
void Merge(const std::vector<Vec2>& pts, std::vector<std::vector<int>>& polys) {
  bool merged = true;
  while (merged) {
    merged = false;
    for (size_t i = 0; i < polys.size() && !merged; ++i)
      for (size_t j = i + 1; j < polys.size() && !merged; ++j) {
        const auto& p = polys[i];
        const auto& q = polys[j];
        // The two shared corners are counted in both pieces: two triangles make 3 + 3 - 2 = 4
        // corners.
        if (p.size() + q.size() - 2 > kMaxVertices) continue;
        for (size_t e = 0; e < p.size() && !merged; ++e) {
          int a = p[e], b = p[(e + 1) % p.size()];
          auto at = std::find(q.begin(), q.end(), b);
          // Both pieces run counter-clockwise, so an edge a to b in p appears as b to a in q.
          if (at == q.end() || q[(at - q.begin() + 1) % q.size()] != a) continue;
          // Walk p from b back round to a, then q from a round to b, leaving out the shared edge.
          std::vector<int> joined;
          // With p = {0, 1, 2} and q = {0, 2, 3} the shared edge is 2 to 0: p gives 0, 1, 2 and q
          // adds 3.
          for (size_t k = 0; k < p.size(); ++k) joined.push_back(p[(e + 1 + k) % p.size()]);
          size_t qa = (at - q.begin() + 1) % q.size();
          for (size_t k = 1; k + 1 < q.size(); ++k) joined.push_back(q[(qa + k) % q.size()]);
          if (!ConvexPieces::IsConvex(Points(pts, joined))) continue;
          polys[i] = std::move(joined);
          polys.erase(polys.begin() + static_cast<long>(j));
          // Ends all the inner loops, because the erase has shifted the later pieces; the search
          // starts again from the first pair.
          merged = true;
        }
      }
  }
}

// The welding, hull and area steps of b2PolygonShape::Set with the same float operations, so a piece
// that passes cannot trip its assertions (long thin pieces far from the origin can).
bool Box2DAccepts(const std::vector<Vec2>& piece) {
  // Has room for eight points without a check: FanSplit makes no larger piece, and Hull and Clean
  // add no points.
  b2Vec2 ps[kMaxVertices];
  int n = 0;
  for (Vec2 p : piece) {
    b2Vec2 v(p.x, p.y);
    bool unique = true;
    for (int j = 0; j < n && unique; ++j)
      unique = b2DistanceSquared(v, ps[j]) >= (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop);
    if (unique) ps[n++] = v;
  }
  if (n < 3) return false;
  // The rightmost point, the lowest on a tie, is sure to be a hull corner, so the wrap can start
  // and end there.
  int i0 = 0;
  for (int i = 1; i < n; ++i)
    if (ps[i].x > ps[i0].x || (ps[i].x == ps[i0].x && ps[i].y < ps[i0].y)) i0 = i;
  int hull[kMaxVertices];
  int m = 0;
  for (int ih = i0;;) {
    if (m == kMaxVertices) return false;
    hull[m] = ih;
    int ie = 0;
    for (int j = 1; j < n; ++j) {
      if (ie == ih) {
        ie = j;
        continue;
      }
      b2Vec2 r = ps[ie] - ps[hull[m]];
      b2Vec2 v = ps[j] - ps[hull[m]];
      float c = b2Cross(r, v);
      // Moves to j when it lies to the right of the current candidate edge; on a straight line the
      // farther point wins, so points between are skipped.
      if (c < 0.0f || (c == 0.0f && v.LengthSquared() > r.LengthSquared())) ie = j;
    }
    ++m;
    ih = ie;
    if (ie == i0) break;
  }
  if (m < 3) return false;
  // Measuring from a hull corner instead of the origin keeps the products small for pieces far
  // out.
  b2Vec2 s = ps[hull[0]];
  float area = 0;
  for (int i = 0; i < m; ++i) {
    b2Vec2 e1 = ps[hull[i]] - s;
    b2Vec2 e2 = (i + 1 < m ? ps[hull[i + 1]] : ps[hull[0]]) - s;
    area += 0.5f * b2Cross(e1, e2);
  }
  return area > b2_epsilon;
}

void FanSplit(const std::vector<Vec2>& convex, std::vector<std::vector<Vec2>>& out) {
  if (convex.size() <= kMaxVertices) {
    out.push_back(convex);
    return;
  }
  // Each piece is corner 0 plus up to seven in a row, and the next starts on the last one used,
  // leaving no gap. Ten corners give 0 with 1 to 7, then 0 with 7 to 9.
  for (size_t k = 1; k + 1 < convex.size(); k += kMaxVertices - 2) {
    std::vector<Vec2> piece{convex[0]};
    for (size_t i = k; i < convex.size() && i <= k + kMaxVertices - 2; ++i) piece.push_back(convex[i]);
    out.push_back(std::move(piece));
  }
}

}  // namespace

// Shoelace sum: positive for counter-clockwise points, negative for clockwise ones.
float ConvexPieces::SignedArea(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) a += Vec2::Cross(p[i], p[(i + 1) % p.size()]);
  return a * 0.5f;
}

// Every corner must turn strictly left, so clockwise outlines and straight corners fail. Turns
// alone do not rule out an outline that winds round twice; Split tests IsSimple first.
bool ConvexPieces::IsConvex(const std::vector<Vec2>& p) {
  if (p.size() < 3) return false;
  for (size_t i = 0; i < p.size(); ++i)
    if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) <= 0) return false;
  return true;
}

ConvexPieces::Result ConvexPieces::Split(const std::vector<Vec2>& outline) {
  Result result;
  std::vector<Vec2> pts = Clean(outline);
  if (pts.size() < 3) return result;
  std::vector<std::vector<Vec2>> convex;
  std::vector<std::vector<int>> tris;
  bool simple = IsSimple(pts);
  // Asked of simple outlines only: the lobes of a figure eight can cancel to 0 while its hull is
  // still a usable shape.
  if (simple && std::fabs(SignedArea(pts)) < kMinPieceArea) return result;
  if (simple && SignedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
  if (simple && IsConvex(pts)) {
    convex.push_back(pts);
  } else if (simple && Triangulate(pts, tris)) {
    Merge(pts, tris);
    for (const auto& t : tris) convex.push_back(Points(pts, t));
  } else {
    result.usedHull = true;
    convex.push_back(Hull(pts));
  }
  std::vector<std::vector<Vec2>> split;
  for (const auto& c : convex) FanSplit(c, split);
  for (auto& piece : split) {
    // Re-check what Box2D will check: distinct corners and a real area. Sorting for the hull can
    // bring near-duplicates together, so they are welded after it.
    std::vector<Vec2> hull = Clean(Hull(piece));
    // A piece that fails is left out without a report, so pieces can be empty even when usedHull
    // is set.
    if (IsConvex(hull) && SignedArea(hull) >= kMinPieceArea && Box2DAccepts(hull))
      result.pieces.push_back(std::move(hull));
  }
  return result;
}

}  // namespace eng
