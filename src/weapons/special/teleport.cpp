#include "weapons/special/teleport.h"

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "weapons/DestroyInTime.h"

void teleport::Load(eng::FieldReader& fields) {
  fields.ReadComponent("Corps", Corps);
  fields.ReadObject("PointToChange", PointToChange);
  fields.Read("xVeloce", xVeloce);
  fields.Read("yVeloce", yVeloce);
}

void teleport::OnCreated() {
  // The carry walks the fighter's bodies mid-fight: its lists get their room now.
  colliders_.reserve(64);
  bodies_.reserve(64);
  disabled_.reserve(64);
  if (!PointToChange) PointToChange = gameObject().root();
  if (!Corps && PointToChange)
    for (const char* name : {"Corps", "Corps d"})
      if (eng::GameObject* o = PointToChange->FindDescendant(name)) {
        Corps = o->GetComponent<eng::Rigidbody>();
        break;
      }
}

void teleport::OnActivated() {
  time = 0;
}

void teleport::OnDeactivated() {
  // Put away early (round end): the holder must not stay intangible.
  Reappear();
  time = 0;
}

bool teleport::Carried(const eng::GameObject& o) const {
  for (const eng::GameObject* p = &o; p; p = p->parent())
    if (p == &gameObject()) return false;
  return !o.GetComponent<DestroyInTime>();
}

void teleport::OnStep() {
  time += 1;
  if (!PointToChange || !Corps) return;
  if (time == kVanishAt) {
    PointToChange->GetComponentsInChildren(colliders_);
    for (eng::Collider* c : colliders_)
      if (c->enabled() && Carried(c->gameObject())) {
        c->SetEnabled(false);
        disabled_.emplace_back(c);
      }
  } else if (time == kCarryAt) {
    eng::Vec2 marker = transform().Position();
    DistanceToTeleport = marker - Corps->position();
    eng::Vec2 shift = marker + DistanceToTeleport / 10 - Corps->position();
    PointToChange->GetComponentsInChildren(bodies_);
    for (eng::Rigidbody* body : bodies_)
      if (Carried(body->gameObject())) body->SetPosition(body->position() + shift);
  } else if (time == kLandAt) {
    Reappear();
    PointToChange->GetComponentsInChildren(bodies_);
    for (eng::Rigidbody* body : bodies_)
      if (Carried(body->gameObject())) body->SetVelocity({xVeloce / 1.1f, yVeloce / 1.1f});
    gameObject().SetActive(false);
  }
}

void teleport::Reappear() {
  for (auto& c : disabled_)
    if (c) c->SetEnabled(true);
  disabled_.clear();
}
