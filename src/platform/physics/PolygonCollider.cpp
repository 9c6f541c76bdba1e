/*
 * Bakes offset and scale into the outline, has ConvexPieces split it, and turns each piece into
 * one Box2D polygon shape.
 */
#include "platform/physics/PolygonCollider.h"

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/ConvexPieces.h"
#include "platform/physics/PhysicsLimits.h"

namespace eng {

void PolygonCollider::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  ShapeChanged();
}

void PolygonCollider::Load(FieldReader& r) {
  Collider::Load(r);
  r.ReadPoints("points", points_, kMaxPhysicsLength);
}

void PolygonCollider::BuildShapes(const Frame& frame, std::vector<Shape>& out) const {
  std::vector<Vec2> scaled;
  scaled.reserve(points_.size());
  // Offset comes before scale: x 0.5 with offset 1 and scale 2 lands at 3.
  for (Vec2 p : points_) scaled.push_back({(p.x + offset().x) * frame.scale.x, (p.y + offset().y) * frame.scale.y});
  ConvexPieces::Result split = ConvexPieces::Split(scaled);
  if (split.usedHull)
    Log::Warn("object '{}': polygon outline crosses itself; its convex hull is used", gameObject().name());
  if (split.pieces.empty())
    Log::Warn("object '{}': polygon outline has no area; the collider has no shape", gameObject().name());
  for (const auto& piece : split.pieces) {
    // Box2D takes at most eight corners a polygon by default, so Split must keep every piece
    // within that. frame.local is applied last, to corners already scaled.
    b2Vec2 pts[8];
    for (size_t i = 0; i < piece.size(); ++i) pts[i] = b2Mul(frame.local, b2Vec2(piece[i].x, piece[i].y));
    b2PolygonShape poly;
    poly.Set(pts, static_cast<int32>(piece.size()));
    out.emplace_back(poly);
  }
}

}  // namespace eng
