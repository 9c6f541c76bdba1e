/*
 * Drives a two-armed javelin thrower. Each step pushes the spear arm with the stick and the other
 * arm against it, then reads the aim, arms the move and fires once the gate opens. PowerMove
 * restarts the cooldown, which OnStep counts down and on past zero, so readiness is tested as zero
 * or less.
 */
#include "weapons/thrown/Lancier.h"

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "weapons/thrown/PoolField.h"
#include "weapons/thrown/SideLook.h"

void Lancier::Load(eng::FieldReader& fields) {
  WeaponBehaviour::Load(fields);
  fields.ReadComponent("Bras", Bras);
  fields.ReadComponent("AutreBras", AutreBras);
  fields.ReadNumber("ReculLance", ReculLance, 0, 1e6f);
  ReadPool(fields, "Montagne", Montagne, "the javelins");
  fields.ReadComponent("symboleUlt", symboleUlt);
}

void Lancier::OnCreated() {
  WeaponBehaviour::OnCreated();
  if (!isBlue) SideLook::PaintRed(gameObject());
  // An arm set by the template wins; the search on the fighter only fills a gap, and an arm that
  // is not found stays null.
  if (!Bras)
    if (eng::GameObject* arm = FighterPart("bras 2", "bras 2 (3)")) Bras = arm->GetComponent<eng::Rigidbody>();
  if (!AutreBras)
    if (eng::GameObject* arm = FighterPart("bras 3", "bras 3 (3)")) AutreBras = arm->GetComponent<eng::Rigidbody>();
  // The counter-swing needs the other arm free to turn all the way.
  if (AutreBras)
    if (auto* hinge = AutreBras->gameObject().GetComponent<eng::HingeJoint>()) hinge->SetUseLimits(false);
  for (const auto& javelin : Montagne.elements())
    if (javelin) javelin->SetActive(false);
}

void Lancier::OnStep() {
  timeFirsAtt += 1;
  Montagne.ReturnStrays(transform().Position());
  Cooldown -= 1;
  Steer(Bras.get(), maniment);
  // With ReculLance at 0, its default, the other arm gets no push.
  if (AutreBras) AutreBras->AddForce(-direction * ReculLance * eng::Time::kFixedStep);
  ReadAim();
  ArmAndRelease(Cooldown <= 0);
  if (symboleUlt && Cooldown <= 0) symboleUlt->color = ReadyColor();
  if (FiringGateOpen()) PowerMove();
}

void Lancier::PowerMove() {
  PlayPowerAbility();
  Cooldown = kCooldown;
  if (symboleUlt) symboleUlt->color = {0, 0, 0};
  eng::Vec2 along = PowerOrDefault();
  // Launched pointing the way it flies, so it reads as a throw rather than a tumbling stick; fighter
  // 2's javelins are drawn mirrored, their tip along -x.
  float facing = AngleOf(along) + (transform().LossyScale().x < 0 ? 180 : 0);
  // An aim at angle 30 gives a facing of 30, or 210 under a mirrored transform; the impulse
  // follows the aim in both cases.
  Montagne.Shoot(transform().Position(), facing, along * kThrowImpulse);
  directionChosen = false;
}

void Lancier::DoAttack() {
  PowerMove();
}
