#pragma once
#include <box2d/b2_world_callbacks.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/physics/ContactEvent.h"

namespace eng {

class Collider;

// Box2D's contact listener. It runs while the world is locked, so it only appends events; the world
// dispatches them after the step. Box2D also calls it outside the step (fixtures destroyed, bodies
// disabled, handlers reacting to events); those events wait for the next dispatch.
class ContactRecorder : public b2ContactListener {
 public:
  ContactRecorder();

  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

  // The layer matrix: a field's trigger meets every layer, but only pairs it allows raise events.
  void SetLayerMatrix(const std::array<uint32_t, 32>* matrix) { matrix_ = matrix; }
  void BeginStep() { stepStart_ = events_.size(); }
  const std::vector<ContactEvent>& events() const { return events_; }
  void Clear() {
    events_.clear();
    stepStart_ = 0;
  }

 private:
  // A collider made of several fixtures touches another through several Box2D contacts;
  // counting them makes it enter once and exit once.
  struct PairCount {
    const Collider* a;
    const Collider* b;
    int count;
  };
  int& CountOf(const Collider* a, const Collider* b);
  void Record(b2Contact* contact, bool enter);

  std::vector<ContactEvent> events_;
  std::vector<PairCount> pairs_;
  size_t stepStart_ = 0;
  const std::array<uint32_t, 32>* matrix_ = nullptr;
};

}  // namespace eng
