#include "weapons/melee/teleportKnife.h"

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace {
constexpr const char* kSliceName = "Slice Teleportation";
}

void teleportKnife::Load(eng::FieldReader& fields) {
  fields.ReadComponent("Corps", Corps);
  fields.ReadObject("PointToChange", PointToChange);
  fields.Read("DistanceToTeleport", DistanceToTeleport);
  fields.Read("xVeloce", xVeloce);
  fields.Read("yVeloce", yVeloce);
}

void teleportKnife::OnCreated() {
  // The move walks the fighter's bodies mid-fight: its lists get their room now.
  colliders_.reserve(64);
  bodies_.reserve(64);
  disabled_.reserve(64);
  // The slash rides in the weapon under the fighter's root; the torso is found there too.
  if (!PointToChange) PointToChange = gameObject().root();
  if (!Corps && PointToChange)
    for (const char* name : {"Corps", "Corps d"})
      if (eng::GameObject* o = PointToChange->FindDescendant(name)) {
        Corps = o->GetComponent<eng::Rigidbody>();
        break;
      }
}

void teleportKnife::OnActivated() {
  time = 0;
}

void teleportKnife::OnDeactivated() {
  // Put away early (round end, a second throw): the fighter must not stay untouchable.
  Reappear();
  time = 0;
}

void teleportKnife::OnStep() {
  if (time == 0) Vanish();
  time += 1;
  if (time == kJumpAt && Corps && PointToChange) {
    eng::Vec2 slash = transform().Position();
    DistanceToTeleport = slash - Corps->position();
    PointToChange->GetComponentsInChildren(bodies_);
    for (eng::Rigidbody* body : bodies_)
      if (&body->gameObject() != &gameObject()) body->SetPosition(body->position() + DistanceToTeleport);
  }
  if (time >= kLandAt) {
    Reappear();
    if (PointToChange) {
      PointToChange->GetComponentsInChildren(bodies_);
      for (eng::Rigidbody* body : bodies_)
        if (&body->gameObject() != &gameObject()) body->SetVelocity({xVeloce / 1.1f, yVeloce / 1.1f});
    }
    gameObject().SetActive(false);
  }
}

void teleportKnife::Vanish() {
  if (!PointToChange) return;
  PointToChange->GetComponentsInChildren(colliders_);
  for (eng::Collider* c : colliders_)
    if (c->gameObject().name() != kSliceName && c->enabled()) {
      c->SetEnabled(false);
      disabled_.emplace_back(c);
    }
}

void teleportKnife::Reappear() {
  for (auto& c : disabled_)
    if (c) c->SetEnabled(true);
  disabled_.clear();
}
