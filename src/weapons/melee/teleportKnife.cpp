#include "weapons/melee/teleportKnife.h"

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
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
  // The slash rides in the weapon under the fighter's root; the torso is found there too.
  if (!PointToChange) PointToChange = gameObject().root();
  carry_.Prepare(PointToChange.get(), Corps);
}

void teleportKnife::OnActivated() {
  time = 0;
}

void teleportKnife::OnDeactivated() {
  // Put away early (round end, a second throw): the fighter must not stay untouchable.
  carry_.Reappear();
  time = 0;
}

void teleportKnife::OnStep() {
  // The slash itself does not travel with the fighter, and stays solid to hit.
  auto notSlash = [this](const eng::GameObject& o) { return &o != &gameObject(); };
  if (time == 0 && PointToChange)
    carry_.Vanish(*PointToChange, [](const eng::GameObject& o) { return o.name() != kSliceName; });
  time += 1;
  if (time == kJumpAt && Corps && PointToChange) {
    eng::Vec2 slash = transform().Position();
    DistanceToTeleport = slash - Corps->position();
    carry_.Shift(*PointToChange, DistanceToTeleport, notSlash);
  }
  if (time >= kLandAt) {
    carry_.Reappear();
    if (PointToChange) carry_.Land(*PointToChange, {xVeloce / 1.1f, yVeloce / 1.1f}, notSlash);
    gameObject().SetActive(false);
  }
}
