/*
 * Runs a dash weapon on a gauge that charges downwards: a timer lowers Propulsion to kGaugeFull,
 * and a move raises it back past 0. OnStep reads the aim, applies the aim lock, then advances
 * either the move or the idle push, and checks the firing gate last. Subclasses change the virtual
 * steps and keep this order.
 */
#include "weapons/melee/Sword.h"

#include "duel/fighter/Jambe.h"
#include "duel/fighter/PlayerDirection.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace {
constexpr float kStep = 0.02f;
}

void Sword::Load(eng::FieldReader& fields) {
  WeaponBehaviour::Load(fields);
  fields.ReadComponent("rbSword", rbSword);
  fields.Read("speed2", speed2);
  fields.Read("Propulsion", Propulsion);
  fields.Read("zeroAtteintGaz", zeroAtteintGaz);
  fields.ReadObject("skillEffect", skillEffect);
  fields.ReadObject("Jambe1", Jambe1);
  fields.ReadObject("Jambe2", Jambe2);
}

void Sword::OnCreated() {
  WeaponBehaviour::OnCreated();
  if (!rbSword) rbSword = rb;
  if (Jambe1) legs_[0] = Jambe1->GetComponent<Jambe>();
  if (Jambe2) legs_[1] = Jambe2->GetComponent<Jambe>();
  if (!legs_[0] && DirPlayer) {
    auto found = DirPlayer->gameObject().root()->GetComponentsInChildren<Jambe>(true);
    for (size_t i = 0; i < found.size() && i < 2; ++i) legs_[i] = found[i];
  }
  if (skillEffect) skillEffect->SetActive(false);
  InvokeRepeating([this] { recupstate(); }, 0.7f, 0.4f);
}

void Sword::recupstate() {
  // From 0, ten ticks of 0.35 reach -3.5, which counts as full; the next tick settles it at -3.4.
  if (Propulsion > kGaugeFull)
    Propulsion -= 0.35f;
  else
    Propulsion = kGaugeFull;
}

void Sword::OnStep() {
  for (auto& leg : legs_)
    if (leg) leg->WeaponMoove = Powerhit;

  // During the move the blade keeps its own line; the computer's aim is its movement, a quarter long.
  eng::Vec2 raw = RecupHit >= 30 ? Powerhit / 2 : RawAim(4);
  // A centred stick keeps the last aim. During the move the halving above cancels this doubling:
  // (1, 0) becomes (0.5, 0) and then (1, 0) again.
  if (raw != eng::Vec2{}) Powerhit = raw * 2;
  direction = raw.Normalized();
  if (direction != eng::Vec2{}) Power = direction;

  ArmAndRelease(true);
  timeFirsAtt += 1;

  if (GaugeFull())
    zeroAtteintGaz = false;
  else if (Propulsion > LockThreshold() && zeroAtteintGaz)
    Powerhit = {};

  if (RecupHit > 0) {
    RecupHit -= 1;
    if (Propulsion <= 0) {
      // From -3.4 it takes 49 steps to pass 0, and longer in practice because the timer goes on
      // lowering the gauge meanwhile.
      Propulsion += 0.07f;
      MoveStep();
    } else {
      EndMove();
    }
  } else {
    IdleStep();
  }
  ShowReady(GaugeFull());

  if (FiringGateOpen()) PowerMove();
}

void Sword::MoveStep() {
  if (rbSword) rbSword->MovePosition(rbSword->position() + Powerhit * speed2 * kStep);
}

void Sword::StartMove() {
  PlayPowerAbility();
  RecupHit = 100;
  if (skillEffect) skillEffect->SetActive(true);
}

void Sword::EndMove() {
  // The move is over once the gauge is spent: the steps left on RecupHit would otherwise keep
  // eating the gauge and nudge the blade every other step.
  RecupHit = 0;
  Powerhit = {};
  Propulsion = 0;
  if (skillEffect) skillEffect->SetActive(false);
}

void Sword::PowerMove() {
  // The gauge is checked only here, so a gesture made too early is used up without starting a
  // move.
  if (GaugeFull() && timeFirsAtt > 100) StartMove();
  directionChosen = false;
}

void Sword::DoAttack() {
  // Without an aim the dash would have no distance to cover.
  if (Powerhit == eng::Vec2{}) Powerhit = DefaultPowerDirection();
  PowerMove();
}
