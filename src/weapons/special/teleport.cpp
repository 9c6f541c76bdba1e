#include "weapons/special/teleport.h"

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "weapons/DestroyInTime.h"

void teleport::Load(eng::FieldReader& fields) {
  fields.ReadComponent("Corps", Corps);
  fields.ReadObject("PointToChange", PointToChange);
  fields.Read("xVeloce", xVeloce);
  fields.Read("yVeloce", yVeloce);
}

void teleport::OnCreated() {
  if (!PointToChange) PointToChange = gameObject().root();
  carry_.Prepare(PointToChange.get(), Corps);
}

void teleport::OnActivated() {
  time = 0;
}

void teleport::OnDeactivated() {
  // Put away early (round end): the holder must not stay intangible.
  carry_.Reappear();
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
  auto carried = [this](const eng::GameObject& o) { return Carried(o); };
  if (time == kVanishAt) {
    carry_.Vanish(*PointToChange, carried);
  } else if (time == kCarryAt) {
    eng::Vec2 marker = transform().Position();
    DistanceToTeleport = marker - Corps->position();
    carry_.Shift(*PointToChange, marker + DistanceToTeleport / 10 - Corps->position(), carried);
  } else if (time == kLandAt) {
    carry_.Reappear();
    carry_.Land(*PointToChange, {xVeloce / 1.1f, yVeloce / 1.1f}, carried);
    gameObject().SetActive(false);
  }
}
