/*
 * Throws pooled stars and turns every fourth power move into a timed ultimate. NumberShuriken
 * picks the move, Cooldown spaces the moves, and FireCooldown times the ultimate. Ultimate changes
 * the steering, the collider and the veil, and EndUltimate must undo all three.
 */
#include "weapons/thrown/Shuriken.h"

#include "duel/match/GameManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "weapons/WeaponLayers.h"
#include "weapons/thrown/PoolField.h"
#include "weapons/thrown/SideLook.h"

void Shuriken::Load(eng::FieldReader& fields) {
  WeaponBehaviour::Load(fields);
  ReadPool(fields, "Montagne", Montagne, "the stars thrown");
  fields.ReadObject("fire", fire);
  fields.ReadObject("FireCooldownIndic", FireCooldownIndic);
  fields.ReadObject("symboleUlt", symboleUlt);
  fields.ReadObject("PlayerParent", PlayerParent);
  fields.Read("PowerAbilityUltime", PowerAbilityUltime);
}

void Shuriken::OnCreated() {
  WeaponBehaviour::OnCreated();
  if (!isBlue) SideLook::PaintRed(gameObject());
  if (!PlayerParent) PlayerParent = gameObject().root();
  veil_.Prepare(PlayerParent.get());
  ownCollider_ = gameObject().GetComponent<eng::Collider>();
  if (!PowerAbilityUltime.empty()) ultimateClip_ = eng::AudioClip::Get(PowerAbilityUltime);
  for (const auto& star : Montagne.elements())
    if (star) star->SetActive(false);
  if (fire) fire->SetActive(false);
  if (FireCooldownIndic) FireCooldownIndic->SetActive(false);
}

// Red needs both the second-fighter flag and a match that is not two-player survival; without a
// manager the flag alone decides.
int Shuriken::BodyLayer() const {
  bool redBody = PlayerOneOrTwo && !(gManag && gManag->TwoPlayerSurvival);
  return redBody ? WeaponLayers::RedBody : WeaponLayers::BlueBody;
}

void Shuriken::OnStep() {
  timeFirsAtt += 1;
  Montagne.ReturnStrays(transform().Position());
  Cooldown -= 1;
  if (FireCooldown > 0) FireCooldown -= 1;
  Steer(rb.get(), maniment);
  ReadAim();
  ArmAndRelease(Cooldown <= 0);
  // Fired from OnStep, the ultimate starts at 120 and is first lowered on the next step, so it
  // ends 118 steps later. The counter passes 2 once, so the steering is divided back only once.
  if (FireCooldown == 2) EndUltimate();
  // Cooldown runs on below zero, so this equality shows the indicator once per move.
  if (Cooldown == 0) {
    // What the next move will be: another star, or the ultimate after the third.
    if (symboleUlt && NumberShuriken < 3) symboleUlt->SetActive(true);
    if (FireCooldownIndic && NumberShuriken >= 3) FireCooldownIndic->SetActive(true);
  }
  if (FiringGateOpen()) PowerMove();
}

void Shuriken::PowerMove() {
  // Set before the choice because Ultimate replaces it with its own longer cooldown.
  Cooldown = kThrowCooldown;
  if (NumberShuriken < 3)
    Throw();
  else
    Ultimate();
  directionChosen = false;
}

void Shuriken::Throw() {
  PlayPowerAbility();
  if (symboleUlt) symboleUlt->SetActive(false);
  eng::Vec2 along = PowerOrDefault();
  if (eng::GameObject* star =
          Montagne.Shoot(transform().Position(), transform().Rotation() + 180, along * kThrowImpulse))
    if (auto* body = star->GetComponent<eng::Rigidbody>())
      body->AddTorque(float(engine().random.Range(-200, 200)), eng::ForceMode::Impulse);
  // Counted even when the pool had no star to give, so the ultimate still comes after three moves.
  NumberShuriken += 1;
}

void Shuriken::Ultimate() {
  powerMovesFired += 1;
  if (source && ultimateClip_) source->PlayOneShot(ultimateClip_);
  if (FireCooldownIndic) FireCooldownIndic->SetActive(false);
  FireCooldown = kFireSteps;
  maniment *= kUltimateSteering;
  Cooldown = kUltimateCooldown;
  if (fire) fire->SetActive(true);
  // The veil skips weapon parts, so the star's own collider has to be switched off separately.
  if (ownCollider_) ownCollider_->SetEnabled(false);
  veil_.Set(PlayerParent.get(), true, 0, BodyLayer());
  if (rb) rb->AddForce(PowerOrDefault() * kUltimateImpulse, eng::ForceMode::Impulse);
  NumberShuriken = 0;
}

void Shuriken::EndUltimate() {
  maniment /= kUltimateSteering;
  if (fire) fire->SetActive(false);
  // The alpha passed here has no effect: switching the veil off sets the parts to full opacity.
  veil_.Set(PlayerParent.get(), false, 0, BodyLayer());
  if (ownCollider_) ownCollider_->SetEnabled(true);
}

void Shuriken::DoAttack() {
  PowerMove();
}
