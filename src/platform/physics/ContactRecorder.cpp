/*
 * Turns Box2D's contact callbacks into a flat list of events. Begin and end both go through
 * Record, which tells the effectors first, then drops field pairs the layer matrix forbids, then
 * folds the contacts of multi-piece colliders into one enter and one exit, and appends what is
 * left. PostSolve runs later in the step and adds the solver's impulse to the matching enter
 * event, which it looks for from the mark BeginStep set.
 */
#include "platform/physics/ContactRecorder.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Effector.h"
#include "platform/physics/Layers.h"

namespace eng {

ContactRecorder::ContactRecorder() {
  // Sized so a busy duel never grows them: the step must not allocate.
  events_.reserve(512);
  pairs_.reserve(128);
}

// Orders the pair by address so (a, b) and (b, a) share one entry. The reference lasts only until
// pairs_ next grows or shrinks.
int& ContactRecorder::CountOf(const Collider* a, const Collider* b) {
  if (b < a) std::swap(a, b);
  for (PairCount& p : pairs_)
    if (p.a == a && p.b == b) return p.count;
  pairs_.push_back({a, b, 0});
  return pairs_.back().count;
}

void ContactRecorder::Record(b2Contact* contact, bool enter) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider* ca = Collider::Of(fa);
  Collider* cb = Collider::Of(fb);
  bool field = false;
  if (Effector* e = ca->field(); e && fa->IsSensor()) {
    e->Track(fa, fb, enter);
    field = true;
  }
  if (Effector* e = cb->field(); e && fb->IsSensor()) {
    e->Track(fb, fa, enter);
    field = true;
  }
  if (field && matrix_ && !InMask((*matrix_)[ca->layer()], cb->layer())) return;
  if (ca->multiPiece() || cb->multiPiece()) {
    int& count = CountOf(ca, cb);
    count += enter ? 1 : -1;
    // Three touching pieces count 1, 2, 3 going in and 2, 1, 0 coming out: the first 1 and the
    // final 0 are the edges. This is worked out before the erase below, which invalidates count.
    bool edge = enter ? count == 1 : count <= 0;
    if (count <= 0) {
      std::erase_if(pairs_, [](const PairCount& p) { return p.count <= 0; });
    }
    if (!edge) return;
  }

  ContactEvent& e = events_.emplace_back();
  e.enter = enter;
  e.trigger = fa->IsSensor() || fb->IsSensor();
  e.a = {ca, &ca->gameObject(), ca->bodyObject()};
  e.b = {cb, &cb->gameObject(), cb->bodyObject()};
  e.contact = contact;
  if (!enter || e.trigger) return;
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  e.pointCount = contact->GetManifold()->pointCount;
  for (int i = 0; i < e.pointCount; ++i) e.points[i] = {{wm.points[i].x, wm.points[i].y}, wm.separations[i]};
  e.normal = {wm.normal.x, wm.normal.y};
  // Velocities are still those from before the solver, so this is the real impact speed.
  b2Vec2 at = e.pointCount > 0 ? wm.points[0] : fb->GetBody()->GetWorldCenter();
  b2Vec2 rel = fb->GetBody()->GetLinearVelocityFromWorldPoint(at) - fa->GetBody()->GetLinearVelocityFromWorldPoint(at);
  e.relativeVelocity = {rel.x, rel.y};
}

void ContactRecorder::BeginContact(b2Contact* contact) {
  Record(contact, true);
}

void ContactRecorder::EndContact(b2Contact* contact) {
  Record(contact, false);
}

void ContactRecorder::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
  // Newest first and no further back than this step, so an older event with the same contact
  // pointer is not touched. A contact that began in an earlier step finds nothing here.
  for (size_t i = events_.size(); i > stepStart_; --i) {
    ContactEvent& e = events_[i - 1];
    if (e.contact != contact || !e.enter) continue;
    for (int k = 0; k < impulse->count; ++k) e.impulse = std::max(e.impulse, impulse->normalImpulses[k]);
    return;
  }
}

}  // namespace eng
