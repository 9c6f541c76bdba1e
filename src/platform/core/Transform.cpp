#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace eng {

namespace {
const Transform* ParentOf(const GameObject& o) {
  return o.parent() ? &o.parent()->transform() : nullptr;
}
}  // namespace

// Setting a transform stamps only itself; its children see the change through Version, which takes
// the newest stamp up the parent chain. Physics writes a ragdoll's bodies parents first, and each
// write used to stamp its whole subtree again.
void Transform::Touch() {
  version_ = ++stamp_;
  Invalidate();
}

void Transform::Invalidate() {
  // A world pose is worked out from the parent's, which is brought up to date first, so below an
  // out-of-date transform every one is out of date already.
  if (!worldValid_) return;
  worldValid_ = false;
  for (GameObject* c : owner_.children()) c->transform().Invalidate();
}

uint64_t Transform::WorkOutVersion() const {
  const Transform* p = ParentOf(owner_);
  chainVersion_ = p ? std::max(version_, p->Version()) : version_;
  chainAt_ = stamp_;
  return chainVersion_;
}

void Transform::SetLocalPosition(Vec2 p) {
  localPosition_ = p;
  Touch();
}
void Transform::SetLocalRotation(float degrees) {
  localRotation_ = degrees;
  Touch();
}
void Transform::SetLocalScale(Vec2 s) {
  localScale_ = s;
  Touch();
}

void Transform::RefreshWorld() const {
  const Transform* p = ParentOf(owner_);
  if (!p) {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  } else {
    worldPosition_ = p->TransformPoint(localPosition_);
    worldRotation_ = p->Rotation() + localRotation_;
    Vec2 ps = p->LossyScale();
    worldScale_ = {ps.x * localScale_.x, ps.y * localScale_.y};
  }
  worldCos_ = std::cos(worldRotation_ * kDeg2Rad);
  worldSin_ = std::sin(worldRotation_ * kDeg2Rad);
  worldValid_ = true;
}

Vec2 Transform::Position() const {
  if (!worldValid_) RefreshWorld();
  return worldPosition_;
}

float Transform::Rotation() const {
  if (!worldValid_) RefreshWorld();
  return worldRotation_;
}

Vec2 Transform::LossyScale() const {
  if (!worldValid_) RefreshWorld();
  return worldScale_;
}

// Both as Vec2::Rotated would turn by the world rotation (or back), with its sine and cosine kept.
Vec2 Transform::TransformPoint(Vec2 local) const {
  Vec2 s = LossyScale();
  Vec2 v{local.x * s.x, local.y * s.y};
  return Position() + Vec2{worldCos_ * v.x - worldSin_ * v.y, worldSin_ * v.x + worldCos_ * v.y};
}

Vec2 Transform::InverseTransformPoint(Vec2 world) const {
  Vec2 s = LossyScale();
  Vec2 w = world - Position();
  Vec2 d{worldCos_ * w.x + worldSin_ * w.y, worldCos_ * w.y - worldSin_ * w.x};
  // Most objects are unscaled, and a division by 1 gives the same bits: the divisions were the cost.
  auto unscale = [](float v, float by) { return by == 1 ? v : by != 0 ? v / by : 0; };
  return {unscale(d.x, s.x), unscale(d.y, s.y)};
}

void Transform::SetPosition(Vec2 world) {
  const Transform* p = ParentOf(owner_);
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(float worldDegrees) {
  const Transform* p = ParentOf(owner_);
  SetLocalRotation(p ? worldDegrees - p->Rotation() : worldDegrees);
}

void Transform::SetWorldPose(Vec2 world, float worldDegrees) {
  const Transform* p = ParentOf(owner_);
  localPosition_ = p ? p->InverseTransformPoint(world) : world;
  localRotation_ = p ? worldDegrees - p->Rotation() : worldDegrees;
  Touch();
}

}  // namespace eng
