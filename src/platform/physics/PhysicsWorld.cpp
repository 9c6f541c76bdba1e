#include "platform/physics/PhysicsWorld.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_world.h>

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Effector.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsMath.h"
#include "platform/physics/Rigidbody.h"

namespace eng {

namespace {

PhysicsWorld* current = nullptr;

bool ValidLayer(int layer) {
  if (layer >= 0 && layer < 32) return true;
  Log::Warn("physics: layer {} is outside 0..31", layer);
  return false;
}

struct PointQuery : b2QueryCallback {
  b2Vec2 point;
  uint32_t mask;
  std::vector<Collider*> hits;
  bool ReportFixture(b2Fixture* fixture) override {
    Collider* c = Collider::Of(fixture);
    if (InMask(mask, c->layer()) && fixture->TestPoint(point) && std::find(hits.begin(), hits.end(), c) == hits.end())
      hits.push_back(c);
    return true;
  }
};

struct Waker : b2QueryCallback {
  bool ReportFixture(b2Fixture* fixture) override {
    fixture->GetBody()->SetAwake(true);
    return true;
  }
};

// Box2D grows its pools of contacts and broad-phase pairs from the heap whenever a count reaches a new
// peak, which in a fight happens long after the start. A crowd of overlapping bodies touching all at
// once grows them past what a duel needs (about 130 contacts), then leaves; the pools keep the room.
void GrowBox2DPools(b2World& world) {
  constexpr int kBodies = 24;  // 276 contacts
  b2Body* crowd[kBodies];
  b2CircleShape circle;
  circle.m_radius = 0.5f;
  for (b2Body*& body : crowd) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    body = world.CreateBody(&def);
    body->CreateFixture(&circle, 1);
  }
  world.Step(0, 1, 1);  // finds the pairs and makes their contacts, moves nothing
  for (int i = kBodies - 1; i >= 0; --i) world.DestroyBody(crowd[i]);
}

void Send(GameObject* object, const Collision& c, bool enter, bool trigger) {
  Ref<GameObject> alive(object);
  // By index and re-checked: a handler may add components or destroy the object.
  for (size_t k = 0; alive && k < object->components().size(); ++k) {
    Component* comp = object->components()[k].get();
    if (!comp->handlesContacts() || !comp->isActiveAndEnabled()) continue;
    if (trigger)
      enter ? comp->OnTriggerEnter(c) : comp->OnTriggerExit(c);
    else
      enter ? comp->OnContactEnter(c) : comp->OnContactExit(c);
  }
}

}  // namespace

PhysicsWorld::PhysicsWorld() : world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))) {
  GrowBox2DPools(*world_);  // before our filter and listener, which expect our colliders
  matrix_.fill(kAllLayers);
  world_->SetContactFilter(this);
  recorder_.SetLayerMatrix(&matrix_);
  world_->SetContactListener(&recorder_);
  world_->SetDestructionListener(this);
  b2BodyDef def;
  def.type = b2_staticBody;
  anchor_ = world_->CreateBody(&def);
  bodies_.reserve(256);
  colliders_.reserve(512);
  joints_.reserve(256);
  effectors_.reserve(32);
  if (current) Log::Warn("physics: a second PhysicsWorld replaces the first as PhysicsWorld::Get()");
  current = this;
}

PhysicsWorld::~PhysicsWorld() {
  if (current == this) current = nullptr;
}

PhysicsWorld* PhysicsWorld::Get() {
  return current;
}

Vec2 PhysicsWorld::gravity() const {
  return FromB2(world_->GetGravity());
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
  if (!IsFinite(gravity)) return Log::Warn("physics: gravity must be finite");
  world_->SetGravity(ToB2(gravity));
  for (Rigidbody* rb : bodies_) rb->WakeUp();
}

void PhysicsWorld::SetIterations(int velocityIterations, int positionIterations) {
  velocityIterations_ = std::max(1, velocityIterations);
  positionIterations_ = std::max(1, positionIterations);
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  if (!ValidLayer(a) || !ValidLayer(b) || LayersCollide(a, b) == collide) return;
  if (collide) {
    matrix_[a] |= 1u << b;
    matrix_[b] |= 1u << a;
  } else {
    matrix_[a] &= ~(1u << b);
    matrix_[b] &= ~(1u << a);
  }
  // Box2D keeps the filter's answer for as long as a contact lives; ask it again for these layers.
  for (Collider* c : colliders_)
    if (c->layer() == a || c->layer() == b) c->Refilter();
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  return a >= 0 && a < 32 && b >= 0 && b < 32 && InMask(matrix_[a], b);
}

uint32_t PhysicsWorld::LayerCollisionMask(int layer) const {
  return layer >= 0 && layer < 32 ? matrix_[layer] : 0;
}

std::vector<Collider*> PhysicsWorld::OverlapPointAll(Vec2 point, uint32_t layerMask) const {
  if (!IsFinite(point)) return {};
  PointQuery q;
  q.point = ToB2(point);
  q.mask = layerMask;
  b2AABB box;
  box.lowerBound = q.point - b2Vec2(0.001f, 0.001f);
  box.upperBound = q.point + b2Vec2(0.001f, 0.001f);
  world_->QueryAABB(&q, box);
  std::sort(q.hits.begin(), q.hits.end(), [](Collider* x, Collider* y) { return x->serial() > y->serial(); });
  return std::move(q.hits);
}

Collider* PhysicsWorld::OverlapPoint(Vec2 point, uint32_t layerMask) const {
  std::vector<Collider*> all = OverlapPointAll(point, layerMask);
  return all.empty() ? nullptr : all.front();
}

void PhysicsWorld::PhysicsStep(float dt) {
  if (!(dt > 0)) return;
  SyncTransforms();
  for (Effector* e : effectors_) e->Apply(dt, ++fieldStamp_);
  Vec2 g = gravity();
  for (Rigidbody* rb : bodies_)
    if (rb->NeedsPrepare()) rb->PrepareStep(dt, g);
  recorder_.BeginStep();
  world_->Step(dt, velocityIterations_, positionIterations_);
  for (Rigidbody* rb : bodies_)
    if (rb->NeedsFinish()) rb->FinishStep();
  WriteBack();
  Dispatch();
}

void PhysicsWorld::SyncTransforms() {
  for (Rigidbody* rb : bodies_)
    if (MovedSinceSeen(rb->gameObject().transform(), rb->seenVersion_)) rb->SyncFromTransform();
  for (Collider* c : colliders_)
    if (MovedSinceSeen(c->gameObject().transform(), c->seenVersion_)) c->SyncFromTransform();
}

void PhysicsWorld::WriteBack() {
  if (orderDirty_) {
    // Parents first: writing a parent moves its children, which then write their own pose.
    std::sort(bodies_.begin(), bodies_.end(), [](const Rigidbody* x, const Rigidbody* y) {
      return x->depth_ != y->depth_ ? x->depth_ < y->depth_ : x->gameObject().id() < y->gameObject().id();
    });
    orderDirty_ = false;
  }
  for (Rigidbody* rb : bodies_) rb->WriteBack();
  // What was written is not a teleport by game code: every body and collider has seen it.
  writtenStamp_ = Transform::Stamp();
}

void PhysicsWorld::Dispatch() {
  // Handlers can make Box2D report more (destroying an object ends its contacts at once); those
  // events land at the end of the same list and are delivered in this pass.
  for (size_t i = 0; i < recorder_.events().size(); ++i) {
    Deliver(i, true);
    Deliver(i, false);
  }
  recorder_.Clear();
}

void PhysicsWorld::Deliver(size_t index, bool sideA) {
  // Copied out: handlers may grow the event list and move it.
  const ContactEvent& e = recorder_.events()[index];
  const ContactEvent::Side& self = sideA ? e.a : e.b;
  const ContactEvent::Side& other = sideA ? e.b : e.a;
  GameObject* object = self.object.get();
  if (!object || !self.collider) return;
  Collision c;
  c.other = other.object;
  c.otherCollider = other.collider;
  c.collider = self.collider;
  c.pointCount = e.pointCount;
  c.points = e.points;
  c.normal = sideA ? e.normal : -e.normal;
  c.relativeVelocity = sideA ? e.relativeVelocity : -e.relativeVelocity;
  c.impulse = e.impulse;
  bool enter = e.enter, trigger = e.trigger;
  Ref<GameObject> bodyObject = self.bodyObject;
  Send(object, c, enter, trigger);
  GameObject* body = bodyObject.get();
  if (body && body != object) Send(body, c, enter, trigger);
}

void PhysicsWorld::LayerChanged(GameObject& object) {
  for (auto& comp : object.components())
    if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->body()) c->SetLayer(object.layer());
}

void PhysicsWorld::Add(Rigidbody& body) {
  if (std::find(bodies_.begin(), bodies_.end(), &body) == bodies_.end()) bodies_.push_back(&body);
  orderDirty_ = true;
}
void PhysicsWorld::Remove(Rigidbody& body) {
  std::erase(bodies_, &body);
}
void PhysicsWorld::Add(Collider& collider) {
  if (std::find(colliders_.begin(), colliders_.end(), &collider) == colliders_.end()) colliders_.push_back(&collider);
}
void PhysicsWorld::Remove(Collider& collider) {
  std::erase(colliders_, &collider);
}
void PhysicsWorld::Add(Joint& joint) {
  if (std::find(joints_.begin(), joints_.end(), &joint) == joints_.end()) joints_.push_back(&joint);
}
void PhysicsWorld::Remove(Joint& joint) {
  std::erase(joints_, &joint);
}
void PhysicsWorld::Add(Effector& effector) {
  if (std::find(effectors_.begin(), effectors_.end(), &effector) == effectors_.end()) effectors_.push_back(&effector);
}
void PhysicsWorld::Remove(Effector& effector) {
  std::erase(effectors_, &effector);
}

void PhysicsWorld::BodyCreated() {
  for (Joint* j : joints_) j->TryCreate();
}

void PhysicsWorld::WakeBodiesIn(const b2AABB& box) {
  Waker w;
  world_->QueryAABB(&w, box);
}

bool PhysicsWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  const Collider* ca = Collider::Of(a);
  const Collider* cb = Collider::Of(b);
  // A field's trigger follows every layer itself; its mask decides whom it pushes.
  if ((ca->field() && a->IsSensor()) || (cb->field() && b->IsSensor())) return true;
  return InMask(matrix_[ca->layer()], cb->layer());
}

void PhysicsWorld::SayGoodbye(b2Joint* joint) {
  // Joints carry the address of the pointer their owner keeps, so that pointer can be cleared here.
  if (auto* slot = reinterpret_cast<b2Joint**>(joint->GetUserData().pointer)) *slot = nullptr;
}

void PhysicsWorld::SayGoodbye(b2Fixture* fixture) {
  if (Collider* c = Collider::Of(fixture)) std::erase(c->fixtures_, fixture);
}

}  // namespace eng
