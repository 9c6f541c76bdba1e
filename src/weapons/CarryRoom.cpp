#include "weapons/CarryRoom.h"

#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "duel/match/GameBegin.h"
#include "duel/match/endgame.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsMath.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

// The arena's ground, bouncy pads and walls (the round's boundaries among them).
bool ArenaPiece(const eng::GameObject& o) {
  return o.CompareTag("sol") || o.CompareTag("mur") || o.CompareTag("rebond");
}

// The solid arena pieces with a fixture whose box overlaps the reach. The broad phase hands over only
// the fixtures near it (a fixture once per child), so nothing walks the world's other colliders.
class ReachQuery final : public b2QueryCallback {
 public:
  ReachQuery(const b2AABB& reach, std::vector<const eng::Collider*>& found) : reach_(reach), found_(found) {}
  bool ReportFixture(b2Fixture* f) override {
    const eng::Collider* c = eng::Collider::Of(f);
    if (!c || !c->enabled() || c->isTrigger() || !c->gameObject().activeInHierarchy() || !ArenaPiece(c->gameObject()) ||
        !b2TestOverlap(f->GetAABB(0), reach_))
      return true;
    if (std::find(found_.begin(), found_.end(), c) == found_.end()) found_.push_back(c);
    return true;
  }

 private:
  b2AABB reach_;
  std::vector<const eng::Collider*>& found_;
};

// A fixture's box holds its shape; the margin keeps a point on a circle's rim from being settled by
// rounding in the box instead of the shape's own test.
constexpr float kBoxMargin = 0.01f;
bool NearBox(const b2AABB& box, b2Vec2 p) {
  return p.x >= box.lowerBound.x - kBoxMargin && p.x <= box.upperBound.x + kBoxMargin &&
         p.y >= box.lowerBound.y - kBoxMargin && p.y <= box.upperBound.y + kBoxMargin;
}
// Whether a piece's fixture boxes, with the margin on both, overlap a way's bounding box.
bool NearWay(const eng::Collider& c, b2Vec2 lower, b2Vec2 upper) {
  for (const b2Fixture* f : c.fixtures()) {
    const b2AABB& box = f->GetAABB(0);
    if (box.lowerBound.x - kBoxMargin <= upper.x + kBoxMargin &&
        box.upperBound.x + kBoxMargin >= lower.x - kBoxMargin &&
        box.lowerBound.y - kBoxMargin <= upper.y + kBoxMargin && box.upperBound.y + kBoxMargin >= lower.y - kBoxMargin)
      return true;
  }
  return false;
}

}  // namespace

void CarryRoom::Survey(const eng::Engine& engine, eng::Vec2 around, float reach) {
  area_.reset();
  const GameBegin* round = engine.FindObjectOfType<GameBegin>();
  if (round && round->mapPlayed != GameBegin::kSurvivalMap) {
    constexpr float kFar = std::numeric_limits<float>::max();
    Area area{-kFar, kFar, kFar, -kFar};
    bool any = false;
    for (const auto& limit : round->LimiteDeLaMap) {
      const eng::BoxCollider* box = limit ? limit->GetComponent<eng::BoxCollider>() : nullptr;
      if (!box) continue;
      eng::Vec2 centre = limit->transform().Position() + box->offset(), half = box->size() * 0.5f;
      if (half.x > half.y)
        area.top = std::min(area.top, centre.y - half.y);
      else if (centre.x < 0)
        area.left = std::max(area.left, centre.x + half.x);
      else
        area.right = std::min(area.right, centre.x - half.x);
      any = true;
    }
    // Nor below the fall-out zones: a fighter put under them falls for ever.
    for (const auto& o : engine.objects()) {
      if (o->destroyed() || !o->activeInHierarchy() || !o->GetComponent<endgame>()) continue;
      const eng::BoxCollider* zone = o->GetComponent<eng::BoxCollider>();
      if (!zone || zone->size().x <= zone->size().y) continue;
      area.bottom = std::max(area.bottom, o->transform().Position().y + zone->offset().y + zone->size().y * 0.5f);
      any = true;
    }
    if (any) area_ = area;
  }
  b2AABB box;
  box.lowerBound = b2Vec2(around.x - reach, around.y - reach);
  box.upperBound = b2Vec2(around.x + reach, around.y + reach);
  solid_.clear();
  eng::PhysicsWorld* world = eng::PhysicsWorld::Get();
  if (!world) return;
  ReachQuery query(box, solid_);
  world->world().QueryAABB(&query, box);
}

bool CarryRoom::Solid(eng::Vec2 p) const {
  return SolidAmong(solid_, p);
}

bool CarryRoom::SolidAmong(const std::vector<const eng::Collider*>& pieces, eng::Vec2 p) {
  // The shape's own test only where its box leaves it open: most samples are far from most pieces.
  b2Vec2 at = eng::ToB2(p);
  for (const eng::Collider* c : pieces)
    for (const b2Fixture* f : c->fixtures())
      if (NearBox(f->GetAABB(0), at) && f->TestPoint(at)) return true;
  return false;
}

bool CarryRoom::Inside(eng::Vec2 p) const {
  return !area_ || (p.x > area_->left && p.x < area_->right && p.y < area_->top && p.y > area_->bottom);
}

bool CarryRoom::OpenPath(eng::Vec2 from, eng::Vec2 to) const {
  constexpr float kSample = 0.25f;
  if (!Inside(to)) return false;
  // Only the pieces near the way are asked at each sample; the margins cover a sample's rounding.
  b2Vec2 lower(std::min(from.x, to.x), std::min(from.y, to.y)), upper(std::max(from.x, to.x), std::max(from.y, to.y));
  near_.clear();
  for (const eng::Collider* c : solid_)
    if (NearWay(*c, lower, upper)) near_.push_back(c);
  if (near_.empty()) return true;
  int n = static_cast<int>(std::ceil((to - from).Length() / kSample));
  for (int i = 1; i <= n; ++i)
    if (SolidAmong(near_, from + (to - from) * (static_cast<float>(i) / n))) return false;
  return true;
}
