#include "weapons/thrown/Pinceau.h"

#include "duel/fighter/PlayerDirection.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/DistanceJoint.h"
#include "platform/render/SpriteRenderer.h"
#include "weapons/thrown/Encre.h"
#include "weapons/thrown/PoolField.h"
#include "weapons/thrown/SideLook.h"

void Pinceau::Load(eng::FieldReader& fields) {
  WeaponBehaviour::Load(fields);
  fields.ReadNumber("speed", speed, 0, 1e6f);
  ReadPool(fields, "Encre", Encre, "the ink blob");
  fields.ReadComponent("ImageIsReady", ImageIsReady);
  for (const auto& ink : Encre.elements())
    if (!ink->GetComponent<::Encre>()) fields.Fail("Encre", "expected ink objects carrying Encre");
}

void Pinceau::OnCreated() {
  WeaponBehaviour::OnCreated();
  if (!isBlue) SideLook::PaintRed(gameObject());
  if (!PowerAbility.empty()) clip_ = eng::AudioClip::Get(PowerAbility);
  // The joint that ties a catch is made here, not in the template, where it would be joined to
  // the hand like the brush's own hinge; it exists only while the ink holds something.
  auto* tie = gameObject().AddComponent<eng::DistanceJoint>();
  tie->SetEnabled(false);
  tie->SetAnchor(encreTip());
  tie->SetAutoConfigureDistance(false);
  tie->SetMaxDistanceOnly(true);
  for (const auto& ink : Encre.elements()) {
    auto* blob = ink->GetComponent<::Encre>();
    blob->Pinceau = tie;
    blobs_.emplace_back(blob);
    blob->Isblue = isBlue;
    blob->Dir = DirPlayer;
    if (!blob->source) blob->source = source;
    ink->SetActive(false);
  }
  // The pools are named for their side.
  if (!isBlue)
    if (eng::GameObject* pool = gameObject().FindDescendant("EncreBleu")) pool->SetName("EncreRouge");
}

eng::Vec2 Pinceau::encreTip() const {
  return positionDirection ? transform().InverseTransformPoint(positionDirection->transform().Position()) : eng::Vec2{};
}

void Pinceau::OnStep() {
  timeFirsAtt += 1;
  eng::Vec2 at = transform().Position();
  Encre.ReturnStrays(at);
  for (const auto& blob : blobs_)
    if (blob) blob->Solid.ReturnStrays(at);
  Cooldown -= 1;
  Steer(rb.get(), speed);
  ReadBashAim();
  ArmBash();
  if (ImageIsReady && Cooldown <= 0) ImageIsReady->color = ReadyColor();
  if (FiringGateOpen()) PowerMove();
}

void Pinceau::PowerMove() {
  // With one blob a new throw takes back the one still out, and its line lets go.
  Encre.Shoot(transform().Position(), transform().Rotation(), PowerOrDefault() * kInkImpulse);
  if (ImageIsReady) ImageIsReady->color = kSpent;
  Cooldown = kCooldown;
  powerMovesFired += 1;
  if (source && clip_) source->PlayOneShot(clip_, 0.5f);
  directionChosen = false;
}

void Pinceau::DoAttack() {
  PowerMove();
}
