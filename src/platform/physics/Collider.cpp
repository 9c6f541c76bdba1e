/*
 * Keeps Box2D fixtures in step with a collider's fields and its object's pose. Activation finds a
 * body to join or makes a static one, has the subclass build shapes in that body's space, and
 * creates one fixture per shape. Later changes of offset, size or relative pose go through
 * EditShapesInPlace, which keeps the fixtures when the shape types still match. body_ is null
 * while detached, and setters then just store the field for the next attach. builtFrame_ holds the
 * frame the fixtures were built with, so a sync can tell whether the shapes need work.
 */
#include "platform/physics/Collider.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <cmath>

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Effector.h"
#include "platform/physics/PhysicsLimits.h"
#include "platform/physics/PhysicsMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace eng {

namespace {

// Sine and cosine are compared instead of the angle, so a full turn counts as no change. A NaN
// fails every comparison, so a broken frame always reads as changed.
bool SameFrame(const b2Transform& a, Vec2 sa, const b2Transform& b, Vec2 sb) {
  constexpr float eps = 1e-5f;
  return std::fabs(a.p.x - b.p.x) < eps && std::fabs(a.p.y - b.p.y) < eps && std::fabs(a.q.s - b.q.s) < eps &&
         std::fabs(a.q.c - b.q.c) < eps && std::fabs(sa.x - sb.x) < eps && std::fabs(sa.y - sb.y) < eps;
}

b2Shape::Type TypeOf(const std::variant<b2CircleShape, b2PolygonShape, b2EdgeShape>& s) {
  return std::visit([](const auto& shape) { return shape.GetType(); }, s);
}

}  // namespace

Collider::Collider() {
  // Room for the usual single fixture now, so a collider first switched on mid-fight (a shield)
  // does not allocate then.
  fixtures_.reserve(1);
}

// The contents last only until the next collider builds its shapes, so callers clear the buffer
// first and keep no references into it.
std::vector<Collider::Shape>& Collider::ShapeScratch() {
  static std::vector<Shape> shapes = [] {
    std::vector<Shape> s;
    s.reserve(64);
    return s;
  }();
  return shapes;
}

bool Collider::Frame::Finite() const {
  return IsFinite(scale) && local.p.IsValid() && std::isfinite(local.q.s) && std::isfinite(local.q.c);
}

// Valid for fixtures made by CreateFixtures, which stores the collider in their user data.
// GetUserData is not const, hence the cast.
Collider* Collider::Of(const b2Fixture* fixture) {
  return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

void Collider::SetIsTrigger(bool trigger) {
  // Setting the same value must not rebuild, as that would end every touching contact.
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  // Rebuilt rather than flipped: Box2D would turn a touching contact into a touching trigger without
  // an exit, and the hooks would get an enter of one kind and an exit of the other.
  if (body_) {
    DestroyFixtures();
    CreateFixtures();
  }
}

void Collider::SetOffset(Vec2 offset) {
  if (!IsFinite(offset)) return Log::Warn("object '{}': collider offset must be finite", gameObject().name());
  offset_ = offset;
  ShapeChanged();
}

// Negative, NaN and infinite values all become 0, here and in the two setters below.
void Collider::SetFriction(float friction) {
  friction_ = std::isfinite(friction) ? std::max(0.0f, friction) : 0;
  ApplyMaterial();
}

void Collider::SetBounciness(float bounciness) {
  bounciness_ = std::isfinite(bounciness) ? std::max(0.0f, bounciness) : 0;
  ApplyMaterial();
}

void Collider::SetDensity(float density) {
  density_ = std::isfinite(density) ? std::max(0.0f, density) : 0;
  ApplyMaterial();
}

// False while detached, as there are no fixtures then. Edge shapes have no inside and contain no
// point.
bool Collider::OverlapPoint(Vec2 point) const {
  for (b2Fixture* f : fixtures_)
    if (f->TestPoint(ToB2(point))) return true;
  return false;
}

bool Collider::IsTouching(const Collider& other) const {
  if (!body_) return false;
  for (const b2ContactEdge* e = body_->GetContactList(); e; e = e->next) {
    // Box2D keeps a contact as soon as two bounding boxes overlap; the shapes themselves may still
    // be apart.
    if (!e->contact->IsTouching()) continue;
    const Collider* a = Of(e->contact->GetFixtureA());
    const Collider* b = Of(e->contact->GetFixtureB());
    // The body may carry other colliders whose contacts are in the same list, and either side can
    // be fixture A, so both orders are checked.
    if ((a == this && b == &other) || (a == &other && b == this)) return true;
  }
  return false;
}

bool Collider::IsTouchingLayers(uint32_t layerMask) const {
  if (!body_) return false;
  for (const b2ContactEdge* e = body_->GetContactList(); e; e = e->next) {
    if (!e->contact->IsTouching()) continue;
    const Collider* a = Of(e->contact->GetFixtureA());
    const Collider* b = Of(e->contact->GetFixtureB());
    // A contact that belongs to another collider of the same body gives null here and is skipped.
    const Collider* other = a == this ? b : b == this ? a : nullptr;
    if (other && InMask(layerMask, other->layer())) return true;
  }
  return false;
}

void Collider::OnActivated() {
  world_ = PhysicsWorld::Get();
  if (!world_) return Log::Error("object '{}': colliders need the physics system installed", gameObject().name());
  // The serial is taken once and survives switching the collider off and on.
  if (!serial_) serial_ = world_->NextSerial();
  layer_ = gameObject().layer();
  if (!field_) field_ = gameObject().GetComponent<Effector>();
  Attach();
  world_->Add(*this);
}

void Collider::OnDeactivated() {
  // Activation without a physics system attached nothing, so there is nothing to undo.
  if (!world_) return;
  Detach();
  world_->Remove(*this);
}

void Collider::Load(FieldReader& r) {
  bool enabled = true;
  if (r.Read("enabled", enabled)) SetEnabled(enabled);
  // These go straight into the fields, so nothing is rebuilt here; CreateFixtures reads them when
  // the collider attaches.
  r.Read("isTrigger", isTrigger_);
  r.ReadPoint("offset", offset_, kMaxPhysicsLength);
  r.ReadNumber("friction", friction_, 0, kMaxFactor);
  r.ReadNumber("bounciness", bounciness_, 0, kMaxFactor);
  r.ReadNumber("density", density_, 0, kMaxDensity);
}

// Starts at the collider's own object and walks up. A Rigidbody that has no Box2D body is passed
// over, so one further up can be chosen.
Rigidbody* Collider::FindRigidbody() const {
  for (GameObject* o = &gameObject(); o; o = o->parent())
    if (Rigidbody* rb = o->GetComponent<Rigidbody>(); rb && rb->body()) return rb;
  return nullptr;
}

Collider::Frame Collider::CurrentFrame() const {
  Frame f;
  f.scale = transform().LossyScale();
  f.local.SetIdentity();
  // On its own object's body the local pose stays identity, and only the scale shapes the
  // collider.
  if (bodyObject_ && bodyObject_ != &gameObject()) {
    const Transform& bt = bodyObject_->transform();
    // Undoes the body's rotation: with the body at (10, 0) turned 90 degrees and the collider at
    // (10, 2), the difference (0, 2) becomes (2, 0) in body space.
    Vec2 d = (transform().Position() - bt.Position()).Rotated(-bt.Rotation());
    f.local.Set(ToB2(d), (transform().Rotation() - bt.Rotation()) * kDeg2Rad);
  }
  return f;
}

void Collider::Attach() {
  rigidbody_ = FindRigidbody();
  if (rigidbody_) {
    body_ = rigidbody_->body();
    bodyObject_ = &rigidbody_->gameObject();
    ownsBody_ = false;
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    Vec2 p = transform().Position();
    float angle = transform().Rotation() * kDeg2Rad;
    // Box2D aborts on a non-finite pose; the warning about it comes with the shapes below.
    if (IsFinite(p) && std::isfinite(angle)) {
      def.position = ToB2(p);
      def.angle = angle;
    }
    body_ = world_->world().CreateBody(&def);
    bodyObject_ = &gameObject();
    ownsBody_ = true;
  }
  CreateFixtures();
  seenVersion_ = Transform::Stamp();
}

void Collider::Detach() {
  if (!body_) return;
  // Fixtures go first, because DestroyFixtures still needs body_ and rigidbody_, which are cleared
  // below. A body that belongs to a Rigidbody is left alone.
  DestroyFixtures();
  if (ownsBody_) world_->world().DestroyBody(body_);
  body_ = nullptr;
  ownsBody_ = false;
  rigidbody_ = nullptr;
  bodyObject_ = nullptr;
}

void Collider::Reattach() {
  Detach();
  Attach();
}

void Collider::CreateFixtures() {
  // Recorded even when it is not finite; such a frame never matches in SameFrame, so the next sync
  // tries the shapes again.
  builtFrame_ = CurrentFrame();
  std::vector<Shape>& shapes = ShapeScratch();
  shapes.clear();
  if (builtFrame_.Finite())
    BuildShapes(builtFrame_, shapes);
  else
    Log::Warn("object '{}': its pose or scale is not finite; the collider has no shape", gameObject().name());
  for (const Shape& s : shapes) {
    b2FixtureDef def;
    // Points into the scratch buffer, which is enough because CreateFixture makes its own copy of
    // the shape.
    def.shape = std::visit([](const auto& shape) -> const b2Shape* { return &shape; }, s);
    def.friction = friction_;
    def.restitution = bounciness_;
    def.density = isTrigger_ ? 0 : density_;
    def.isSensor = isTrigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixtures_.push_back(body_->CreateFixture(&def));
  }
  // Box2D recomputes a body's mass from its fixtures as they are added, so the rigidbody applies
  // its mass once all of them are in.
  if (rigidbody_) rigidbody_->ApplyMass();
  WakeAround();
}

void Collider::DestroyFixtures() {
  // Box2D reports the end of every touching contact right here.
  for (b2Fixture* f : fixtures_) body_->DestroyFixture(f);
  fixtures_.clear();
  if (rigidbody_) rigidbody_->ApplyMass();
}

void Collider::ShapeChanged() {
  if (body_) EditShapesInPlace();
}

void Collider::EditShapesInPlace() {
  Frame frame = CurrentFrame();
  std::vector<Shape>& shapes = ShapeScratch();
  shapes.clear();
  if (frame.Finite()) BuildShapes(frame, shapes);
  bool same = shapes.size() == fixtures_.size();
  // The cast further down relies on this check: count and types must match one by one. A frame
  // that is no longer finite yields no shapes, so existing fixtures are destroyed.
  for (size_t i = 0; same && i < shapes.size(); ++i) same = TypeOf(shapes[i]) == fixtures_[i]->GetType();
  if (!same) {
    // CreateFixtures clears and refills the same scratch buffer, so `shapes` must not be used
    // after this.
    DestroyFixtures();
    CreateFixtures();
    return;
  }
  // Editing the shapes keeps the contacts, so a growing trigger does not exit and re-enter what it holds.
  for (size_t i = 0; i < shapes.size(); ++i)
    std::visit(
        [&](const auto& shape) { *static_cast<std::decay_t<decltype(shape)>*>(fixtures_[i]->GetShape()) = shape; },
        shapes[i]);
  builtFrame_ = frame;
  if (rigidbody_) rigidbody_->ApplyMass();
  // Box2D only refreshes a body's broad-phase boxes when it moves; a transform in place makes it.
  body_->SetTransform(body_->GetPosition(), body_->GetAngle());
  WakeAround();
}

void Collider::ApplyMaterial() {
  if (!body_) return;
  for (b2Fixture* f : fixtures_) {
    f->SetFriction(friction_);
    f->SetRestitution(bounciness_);
    f->SetDensity(isTrigger_ ? 0 : density_);
  }
  // Contacts mix the two materials once when they begin.
  for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next)
    if (Of(e->contact->GetFixtureA()) == this || Of(e->contact->GetFixtureB()) == this) {
      e->contact->ResetFriction();
      e->contact->ResetRestitution();
    }
  // Changing a fixture's density does not update the body's mass by itself.
  if (rigidbody_) rigidbody_->ApplyMass();
}

void Collider::WakeAround() {
  body_->SetAwake(true);
  for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next) e->other->SetAwake(true);
  // A static or sleeping pair is never updated, so anything under a new or changed shape is woken.
  if (!body_->IsEnabled()) return;
  // Fixtures of a disabled body have no broad-phase boxes, so GetAABB may only be reached past the
  // check above. Circles, polygons and edges have one child each, hence index 0.
  for (b2Fixture* f : fixtures_) world_->WakeBodiesIn(f->GetAABB(0));
}

void Collider::Refilter() {
  // Box2D only marks the contacts and proxies here; the filter is applied during its next step.
  for (b2Fixture* f : fixtures_) f->Refilter();
  WakeAround();
}

void Collider::SetLayer(int layer) {
  layer_ = layer;
  Refilter();
}

void Collider::SyncFromTransform() {
  // Stored before the checks, so a pose rejected below counts as seen too.
  seenVersion_ = Transform::Stamp();
  if (!body_) return;
  // Only a body of our own follows the transform here. A collider on a Rigidbody leaves that body
  // alone and just checks its place relative to it.
  if (ownsBody_) {
    Vec2 p = transform().Position();
    float angle = transform().Rotation() * kDeg2Rad;
    if (!IsFinite(p) || !std::isfinite(angle))
      return Log::Warn("object '{}': pose is not finite; collider not moved", gameObject().name());
    body_->SetTransform(ToB2(p), ContinuousAngle(body_->GetAngle(), angle));
  }
  // Moving a collider with its own body leaves the local frame at identity, so only a scale change
  // edits the shapes; otherwise the neighbours are just woken. A child that kept its pose relative
  // to its Rigidbody needs neither.
  Frame frame = CurrentFrame();
  if (!SameFrame(frame.local, frame.scale, builtFrame_.local, builtFrame_.scale))
    EditShapesInPlace();
  else if (ownsBody_)
    WakeAround();
}

}  // namespace eng
