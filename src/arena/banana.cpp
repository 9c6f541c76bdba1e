/*
 * Catches one fighter at a time, spins its weak points for a fixed number of steps and then lets
 * go. OnContactEnter fills `held_` and changes drag and balance, OnStep applies the spin, and
 * Release undoes the changes. Both the timed end and an early deactivation lead to Release.
 */
#include "arena/banana.h"

#include "duel/fighter/Equilibre.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "weapons/WeaponLayers.h"

namespace {
constexpr int kMaxHeld = 8;

void SetBalance(eng::Rigidbody& body, bool on) {
  if (auto* balance = body.gameObject().GetComponent<Equilibre>()) balance->SetEnabled(on);
}
}  // namespace

void banana::OnCreated() {
  found_.reserve(64);
  held_.reserve(kMaxHeld);
}

void banana::OnActivated() {
  timeDisapear = 0;
  Etat = false;
}

void banana::OnDeactivated() {
  // A peel switched off mid-hold must still let go, or the bodies would keep their drag of 100 and
  // stay without balance.
  if (Etat) Release();
  Etat = false;
  timeDisapear = 0;
}

void banana::OnContactEnter(const eng::Collision& hit) {
  if (Etat || !hit.other) return;
  int layer = hit.other->layer();
  if (layer != WeaponLayers::BlueBody && layer != WeaponLayers::RedBody) return;
  eng::GameObject* fighter = hit.other->parent();
  if (!fighter) return;
  Parentstick = fighter;
  // The draw gives 0 or 1, so the two directions are equally likely.
  rotationSide = engine().random.Range(0, 2) == 0 ? kSpin : -kSpin;
  fighter->GetComponentsInChildren(found_);
  held_.clear();
  for (eng::Rigidbody* body : found_) {
    // The cap matches the space reserved for `held_`, so filling it does not allocate during a
    // fight.
    if (!body->gameObject().CompareTag("pointfaible") || held_.size() == kMaxHeld) continue;
    // The first weak point found is Corps1, the last Corps2; every one of them is held and let go.
    (held_.empty() ? Corps1 : Corps2) = body;
    held_.emplace_back(body);
    body->SetDrag(100);
    SetBalance(*body, false);
  }
  Etat = true;
  timeDisapear = kHoldSteps;
}

void banana::OnStep() {
  if (!Etat) return;
  timeDisapear -= 1;
  for (auto& body : held_)
    if (body) body->AddTorque(rotationSide * 0.02f, eng::ForceMode::Impulse);
  // From 40 the count reaches 1 in the 39th step, which still gets its torque before the release.
  if (timeDisapear <= 1) {
    Release();
    gameObject().SetActive(false);
  }
}

void banana::Release() {
  for (auto& body : held_) {
    if (!body) continue;
    body->SetDrag(0);
    SetBalance(*body, true);
  }
  held_.clear();
  Corps1 = nullptr;
  Corps2 = nullptr;
  Etat = false;
}
