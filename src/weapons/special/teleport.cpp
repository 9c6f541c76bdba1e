#include "weapons/special/teleport.h"

#include "platform/core/Engine.h"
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

eng::Vec2 teleport::Reach(eng::Vec2 offset) {
  // The marker flies through anything; its holder stops short of a wall, the ground or the round's
  // bounds it would land in, as far along the way as every part finds open space.
  constexpr int kTries = 10;
  room_.Survey(engine(), Corps->position() + offset, offset.Length() + 6);
  PointToChange->GetComponentsInChildren(bodies_);
  std::erase_if(bodies_, [this](const eng::Rigidbody* body) { return !Carried(body->gameObject()); });
  for (int k = kTries; k > 0; --k) {
    eng::Vec2 at = offset * (static_cast<float>(k) / kTries);
    bool open = true;
    for (const eng::Rigidbody* body : bodies_)
      if (!room_.Open(body->position() + at)) {
        open = false;
        break;
      }
    if (open) return at;
  }
  return {};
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
    carry_.Shift(*PointToChange, Reach(marker + DistanceToTeleport / 10 - Corps->position()), carried);
  } else if (time == kLandAt) {
    carry_.Reappear();
    carry_.Land(*PointToChange, {xVeloce / 1.1f, yVeloce / 1.1f}, carried);
    gameObject().SetActive(false);
  }
}
