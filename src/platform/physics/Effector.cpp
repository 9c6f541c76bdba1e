/*
 * Follows which colliders overlap a force field and pushes their bodies once per step. OnCreated
 * claims the object's colliders, after which ContactRecorder hands their sensor contacts to Track,
 * which keeps overlaps_ up to date. Apply works out a source for each fixture of the field, gets
 * the force from the derived class's ForceOn, adds drag and passes the sum to the rigidbody.
 * Activation just adds the effector to the physics world or removes it, and overlaps_ lives on
 * through both.
 */
#include "platform/physics/Effector.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <cmath>

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsLimits.h"
#include "platform/physics/PhysicsMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace eng {

void Effector::SetDrag(float drag) {
  drag_ = std::isfinite(drag) ? std::max(0.0f, drag) : 0;
}

void Effector::SetAngularDrag(float drag) {
  angularDrag_ = std::isfinite(drag) ? std::max(0.0f, drag) : 0;
}

void Effector::OnCreated() {
  // Its colliders follow overlaps from now on, enabled or not; Box2D is asked again about their pairs
  // so layers the matrix keeps apart are seen too.
  for (const auto& c : gameObject().components())
    if (auto* col = dynamic_cast<Collider*>(c.get()); col && !col->field_) {
      // A collider that already has a field keeps it, so it reports to one effector at most.
      col->field_ = this;
      if (col->body()) col->Refilter();
    }
}

void Effector::OnDestroyed() {
  for (const auto& c : gameObject().components())
    if (auto* col = dynamic_cast<Collider*>(c.get()); col && col->field_ == this) col->field_ = nullptr;
}

void Effector::Track(const b2Fixture* area, const b2Fixture* other, bool enter) {
  const b2Body* body = other->GetBody();
  if (other->IsSensor() || body->GetType() != b2_dynamicBody || body == area->GetBody()) return;
  Collider* collider = Collider::Of(other);
  for (size_t i = 0; i < overlaps_.size(); ++i) {
    Overlap& o = overlaps_[i];
    if (o.area != area || o.other != collider) continue;
    // A collider of two fixtures counts 1, 2 going in and 1, 0 coming out; the entry goes at 0.
    o.count += enter ? 1 : -1;
    if (o.count <= 0) overlaps_.erase(overlaps_.begin() + static_cast<long>(i));
    return;
  }
  // An end with no matching entry is ignored.
  if (enter) overlaps_.push_back({area, collider, 1});
}

void Effector::OnActivated() {
  world_ = PhysicsWorld::Get();
  if (!world_) return Log::Error("object '{}': force fields need the physics system installed", gameObject().name());
  world_->Add(*this);
}

void Effector::OnDeactivated() {
  if (world_) world_->Remove(*this);
}

void Effector::Load(FieldReader& r) {
  if (const nlohmann::json* mask = r.Raw("colliderMask")) {
    // Either the bits themselves or a list of layer numbers.
    if (mask->is_number_integer()) {
      // Going through 64 bits lets -1 stand for all 32 layers.
      colliderMask_ = static_cast<uint32_t>(mask->get<int64_t>() & 0xFFFFFFFF);
    } else if (mask->is_array()) {
      colliderMask_ = 0;
      for (const auto& layer : *mask) {
        if (!layer.is_number_integer() || layer.get<int>() < 0 || layer.get<int>() > 31)
          r.Fail("colliderMask", "a layer mask number or a list of layers from 0 to 31");
        // The list [0, 3] gives 1 | 8 = 9.
        colliderMask_ |= 1u << layer.get<int>();
      }
    } else {
      r.Fail("colliderMask", "a layer mask number or a list of layers from 0 to 31");
    }
  }
  r.ReadNumber("drag", drag_, 0, kMaxFactor);
  r.ReadNumber("angularDrag", angularDrag_, 0, kMaxFactor);
}

void Effector::Apply(float dt, uint32_t stamp) {
  // The first enabled collider that has fixtures is the whole field; later ones on the object do
  // not push.
  const Collider* area = nullptr;
  for (const auto& c : gameObject().components())
    if (auto* col = dynamic_cast<const Collider*>(c.get());
        col && col->isActiveAndEnabled() && !col->fixtures().empty()) {
      area = col;
      break;
    }
  if (!area) return;
  for (const b2Fixture* f : area->fixtures()) {
    const b2Body* own = f->GetBody();
    Source source{f, {}, 0};
    if (f->GetType() == b2Shape::e_circle) {
      auto* circle = static_cast<const b2CircleShape*>(f->GetShape());
      source.center = FromB2(own->GetWorldPoint(circle->m_p));
      source.radius = circle->m_radius;
    } else {
      // Density 1 is arbitrary: only the centroid is used, and it does not depend on density.
      b2MassData md;
      f->GetShape()->ComputeMass(&md, 1);
      source.center = FromB2(own->GetWorldPoint(md.center));
      source.radius = f->GetAABB(0).GetExtents().Length();
    }
    for (const Overlap& o : overlaps_) {
      if (o.area != f || !InMask(colliderMask_, o.other->layer())) continue;
      Rigidbody* hit = Rigidbody::Of(o.other->body());
      // A body can be listed under several field fixtures or through several colliders. The stamp
      // lets the first one push it and skips the rest, so fixture order decides which source it
      // feels.
      if (!hit || hit->fieldStamp() == stamp) continue;
      hit->SetFieldStamp(stamp);
      Rigidbody& rb = *hit;
      const b2Body* body = rb.body();
      Vec2 force = ForceOn(rb, source);
      float torque = 0;
      // Drag as a force that matches the damping Box2D applies: stable however large it is.
      if (drag_ > 0) force -= FromB2(body->GetLinearVelocity()) * (body->GetMass() * drag_ / (1 + dt * drag_));
      // Same form as above, with inertia in place of mass. A drag of 10 at dt 0.02 removes 10 *
      // 0.02 / 1.2, a sixth of the spin, in one step; however large the drag, the share stays
      // below the whole, so it cannot reverse the motion.
      if (angularDrag_ > 0)
        torque = -body->GetAngularVelocity() * rb.inertia() * angularDrag_ / (1 + dt * angularDrag_);
      rb.AccumulateForce(force, torque);
    }
  }
}

}  // namespace eng
