#pragma once
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

// What the moves that carry their whole fighter share (the knife's slash, the wand's marker): the
// torso found under the fighter's root, the colliders switched off for the trip (and only those
// switched back on), every body shifted as one so the joints hold, and the landing velocity. The
// lists get their room when the move's object is built and keep it between moves, so no move
// allocates. `carried` tells which objects travel with the fighter.
class FighterCarry {
 public:
  FighterCarry();
  // The torso ("Corps" or "Corps d" under root) when none was given.
  void Prepare(eng::GameObject* root, eng::Ref<eng::Rigidbody>& torso);

  template <typename Carried>
  void Vanish(eng::GameObject& root, Carried carried) {
    root.GetComponentsInChildren(colliders_);
    for (eng::Collider* c : colliders_)
      if (c->enabled() && carried(c->gameObject())) {
        c->SetEnabled(false);
        disabled_.emplace_back(c);
      }
  }
  template <typename Carried>
  void Shift(eng::GameObject& root, eng::Vec2 offset, Carried carried) {
    root.GetComponentsInChildren(bodies_);
    for (eng::Rigidbody* body : bodies_)
      if (carried(body->gameObject())) body->SetPosition(body->position() + offset);
  }
  template <typename Carried>
  void Land(eng::GameObject& root, eng::Vec2 velocity, Carried carried) {
    root.GetComponentsInChildren(bodies_);
    for (eng::Rigidbody* body : bodies_)
      if (carried(body->gameObject())) body->SetVelocity(velocity);
  }
  void Reappear();

 private:
  std::vector<eng::Collider*> colliders_;
  std::vector<eng::Rigidbody*> bodies_;
  std::vector<eng::Ref<eng::Collider>> disabled_;  // what Vanish switched off, and only that
};
