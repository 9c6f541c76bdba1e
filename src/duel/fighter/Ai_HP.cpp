/*
 * Runs a one-hit enemy from activation to despawn. Contacts and triggers both go to Touched, which
 * calls Kill; HasTouch then turns the repeating Face call from steering into a countdown, and
 * OnStep deactivates the object once time drops below zero.
 */
#include "duel/fighter/Ai_HP.h"

#include <cmath>

#include "duel/fighter/PlayerDirection.h"
#include "duel/fighter/barre.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/physics/Rigidbody.h"

namespace {
constexpr float kTouchDamage = 0.15f;
constexpr float kMaxSpeed = 7.5f;
constexpr int kDeadSteps = 3;
}  // namespace

void Ai_HP::Load(eng::FieldReader& f) {
  f.ReadComponent("MouvementAi", MouvementAi);
  f.ReadObject("yeuxNormal", yeuxNormal);
  f.ReadObject("yeuxMort", yeuxMort);
  f.ReadComponent("JoueurVIe", JoueurVIe);
  f.Read("angleRot", angleRot);
}

void Ai_HP::OnCreated() {
  rb = gameObject().GetComponent<eng::Rigidbody>();
  InvokeRepeating([this] { Face(); }, 0.7f, 0.4f);
}

void Ai_HP::OnActivated() {
  if (MouvementAi) {
    MouvementAi->SetEnabled(true);
    // The limit is tested before adding, so a speed just under 7.5 can end just under 8.
    if (MouvementAi->speed < kMaxSpeed) MouvementAi->speed += 0.5f;
  }
  HasTouch = false;
  if (yeuxMort) yeuxMort->SetActive(false);
  if (yeuxNormal) yeuxNormal->SetActive(true);
}

void Ai_HP::OnDeactivated() {
  // Refilled here so that OnStep does not switch the enemy off again as soon as it is reactivated.
  time = kDeadSteps;
  HasTouch = false;
}

void Ai_HP::Face() {
  if (HasTouch) {
    // The facing timer doubles as the death clock: about 1.6 s from death to despawn.
    time -= 1;
    return;
  }
  if (!MouvementAi) return;
  eng::Vec2 d = MouvementAi->direction;
  float angle = std::atan2(d.y, d.x) * eng::kRad2Deg - angleRot;
  if (rb)
    rb->MoveRotation(angle);
  else
    transform().SetRotation(angle);
}

void Ai_HP::OnStep() {
  if (time < 0) gameObject().SetActive(false);
}

void Ai_HP::OnContactEnter(const eng::Collision& hit) {
  if (hit.other) Touched(*hit.other);
}

void Ai_HP::OnTriggerEnter(const eng::Collision& hit) {
  if (hit.other) Touched(*hit.other);
}

void Ai_HP::Touched(const eng::GameObject& other) {
  // Only the first touch counts; a dying enemy neither scores nor hurts again.
  if (HasTouch) return;
  if (other.CompareTag("arme")) {
    Kill();
    // Kills stop scoring once the player's health is gone.
    if (JoueurVIe && JoueurVIe->Hp > 0) JoueurVIe->TimeRecord += 1;
  } else if (other.layer() == 8) {
    if (JoueurVIe) JoueurVIe->Hp -= kTouchDamage;
    Kill();
  }
}

void Ai_HP::Kill() {
  HasTouch = true;
  if (MouvementAi) MouvementAi->SetEnabled(false);
  time = kDeadSteps;
  if (yeuxMort) yeuxMort->SetActive(true);
  if (yeuxNormal) yeuxNormal->SetActive(false);
}
