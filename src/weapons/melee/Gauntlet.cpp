/*
 * Drives a pair of gloves through a power move timed by two counters that stop at zero. Cooldown,
 * from 240, decides when the next move can be armed; UltTime, from 150, picks the phase: thrust,
 * fists away, gloves back. PowerMove only sets the counters and plays the ability, and OnStep does
 * the rest as they fall. This object is one glove, AutreGloves the other.
 */
#include "weapons/melee/Gauntlet.h"

#include "duel/fighter/PlayerDirection.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PointEffector.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"

namespace {
constexpr float kStep = eng::Time::kFixedStep;

// Moves relative to the body's present position and accepts null, so callers can pass a body that
// was not found.
void MoveBy(eng::Rigidbody* body, eng::Vec2 delta) {
  if (body) body->MovePosition(body->position() + delta);
}
}  // namespace

void Gauntlet::Load(eng::FieldReader& fields) {
  WeaponBehaviour::Load(fields);
  fields.ReadObject("AutreGloves", AutreGloves);
  fields.Read("speedMain", speedMain);
  fields.Read("speed", speed);
  fields.ReadComponent("imageGant", imageGant);
  fields.ReadComponent("autreImageGant", autreImageGant);
  fields.ReadObject("Propulse1", Propulse1);
  fields.ReadObject("Propulse2", Propulse2);
  fields.ReadObject("PunchJet1", PunchJet1);
  fields.ReadObject("PunchJet2", PunchJet2);
  fields.ReadComponent("KnockBack", KnockBack);
  fields.ReadComponent("KnockBackTaille", KnockBackTaille);
  if (!AutreGloves) fields.Fail("AutreGloves", "expected the other glove");
  if (!PunchJet1 || !PunchJet2) fields.Fail("PunchJet1", "expected both flying fists, PunchJet1 and PunchJet2");
}

void Gauntlet::OnCreated() {
  WeaponBehaviour::OnCreated();
  if (eng::GameObject* hand = FighterPart("main 1", "main 1d")) AutreMain = hand->GetComponent<eng::Rigidbody>();
  if (KnockBack) KnockBack->SetForceMagnitude(kKnockBackStrength);
  if (KnockBackTaille) KnockBackTaille->SetRadius(kKnockBackRadius);
  ShowJets(false);
  for (auto& fist : {PunchJet1, PunchJet2})
    if (fist) fist->SetActive(false);
}

void Gauntlet::OnStep() {
  timeFirsAtt += 1;
  if (Cooldown > 0) Cooldown -= 1;
  if (UltTime > 0) UltTime -= 1;
  if (DirPlayer && DirPlayer->ColTime > 0) MoveBy(AutreMain.get(), direction * speedMain / 1.7f * kStep);
  ReadAim();
  float length = direction.Length();
  // A tilt beyond 0.2 arms the move and a return to exactly 0 releases it. Lengths in between do
  // neither, so a stick on its way back does not fire early.
  if (length > 0.2f && timeFirsAtt > 100 && Cooldown <= 1) PowerhitReady = true;
  if (length == 0 && PowerhitReady && !JoystickOnZero) {
    PowerhitReady = false;
    directionChosen = true;
    Paint({0, 0, 0});
  }

  // PowerMove comes last in a step, so the first value seen here is 149: the thrust covers 149
  // down to 121, which is 29 steps.
  if (UltTime > 120) {
    eng::Vec2 power = PowerOrDefault();
    MoveBy(AutreGloves ? AutreGloves->GetComponent<eng::Rigidbody>() : nullptr, power * speed * kStep);
    // This glove moves slower than the other: with speed 12 they cover 10 and 12 units a second
    // for a power direction of length 1.
    MoveBy(rb.get(), power * speed / 1.2f * kStep);
    ShowJets(true);
  }
  // An exact match, so the fists are launched once per move. The gloves are hidden first, and each
  // fist starts from the place of its own glove.
  if (UltTime == 119) {
    ShowGloves(false);
    ShowJets(false);
    eng::Vec2 power = PowerOrDefault();
    float angle = AngleOf(power) + 90;
    Launch(PunchJet1.get(), transform().Position(), angle, power * kFistImpulse);
    if (AutreGloves) Launch(PunchJet2.get(), AutreGloves->transform().Position(), angle, power * kFistImpulse);
  }
  if (UltTime == 80) ShowGloves(true);
  // Cooldown rests at 0, so 1 is seen once on the way down and marks the end of the move; white
  // replaces the black set when the direction was chosen.
  if (Cooldown == 1) {
    directionChosen = false;
    Paint({1, 1, 1});
  }
  if (FiringGateOpen()) PowerMove();
}

void Gauntlet::PowerMove() {
  PlayPowerAbility();
  Cooldown = kCooldown;
  UltTime = kUltTime;
  directionChosen = false;
}

// Only the look and the collider are switched, not the whole object, because this script sits on
// one of the gloves and must bring both back at UltTime 80.
void Gauntlet::ShowGloves(bool shown) {
  for (eng::GameObject* glove : {&gameObject(), AutreGloves.get()}) {
    if (!glove) continue;
    if (auto* look = glove->GetComponentInChildren<eng::SpriteRenderer>(true)) look->SetEnabled(shown);
    if (auto* shape = glove->GetComponent<eng::Collider>()) shape->SetEnabled(shown);
  }
}

// Called on each thrust step, so a jet already in the wanted state is left alone.
void Gauntlet::ShowJets(bool shown) {
  for (auto& jet : {Propulse1, Propulse2})
    if (jet && jet->activeSelf() != shown) jet->SetActive(shown);
}

void Gauntlet::Paint(eng::Color color) {
  for (auto* image : {imageGant.get(), autreImageGant.get()})
    if (image) image->color = color;
}

// Fires at once: neither Cooldown nor the firing gate is checked here.
void Gauntlet::DoAttack() {
  PowerMove();
}
