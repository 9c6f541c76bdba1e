/*
 * Lets a body be pulled by the stick on a drawn string, and on a power move sets off two blast
 * objects at its position and holds it still. PowerMove only sets the counters; OnStep does the
 * freezing and freeing from Cooldown, so the hold begins on the next step. Contacts with weapons
 * feed a short braking counter that OnStep also works off.
 */
#include "weapons/melee/Yoyo.h"

#include "platform/core/Collision.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PointEffector.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"

void Yoyo::Load(eng::FieldReader& fields) {
  WeaponBehaviour::Load(fields);
  fields.ReadComponent("filDuYoyo", filDuYoyo);
  fields.ReadObject("ExplosionYoyo", ExplosionYoyo);
  fields.ReadObject("ExplosionYoyoCollider", ExplosionYoyoCollider);
  fields.ReadComponent("YOYO", YOYO);
  fields.ReadComponent("ImageIsReady", ImageIsReady);
  fields.Read("speed", speed);
  fields.ReadComponent("KnockBack", KnockBack);
  fields.ReadComponent("KnockBackTaille", KnockBackTaille);
  if (!ExplosionYoyo || !ExplosionYoyoCollider)
    fields.Fail("ExplosionYoyo", "expected the explosion and its blast, ExplosionYoyo and ExplosionYoyoCollider");
}

void Yoyo::OnCreated() {
  WeaponBehaviour::OnCreated();
  if (eng::GameObject* hand = FighterPart("main 2", "main 2d")) Bras = hand->GetComponent<eng::Rigidbody>();
  if (KnockBack) KnockBack->SetForceMagnitude(kKnockBackStrength);
  if (KnockBackTaille) KnockBackTaille->SetRadius(kKnockBackRadius);
  // Load requires both blast objects, so they are used without a null check here and in PowerMove.
  ExplosionYoyo->SetActive(false);
  ExplosionYoyoCollider->SetActive(false);
  if (filDuYoyo) filDuYoyo->SetPositionCount(2);
}

void Yoyo::OnStep() {
  timeFirsAtt += 1;
  Cooldown -= 1;
  yoyoPower -= 1;
  if (filDuYoyo && Bras) {
    filDuYoyo->SetPosition(0, transform().Position());
    filDuYoyo->SetPosition(1, Bras->position());
  }
  ReadBashAim();
  ArmBash();
  if (Cooldown <= 0) {
    if (YOYO) YOYO->color = ReadyColor();
    if (ImageIsReady) ImageIsReady->color = kSpent;
  }
  if (Cooldown > kFrozenUntil) {
    SetFrozen(true);
  } else {
    // yoyoPower starts at 30 along with Cooldown at 200, so it is already at -20 when Cooldown
    // reaches 150 and the body is freed on that step.
    if (yoyoPower <= 0) SetFrozen(false);
    if (!frozen_ && rb) {
      // Falls back to the default direction, so a free yo-yo is pulled even when no direction is
      // given.
      eng::Vec2 pull = direction != eng::Vec2{} ? direction : DefaultPowerDirection();
      rb->AddForce(pull * speed * 1.2f * eng::Time::kFixedStep);
    }
  }
  if (stopCounter > 0) {
    stopCounter -= 1;
    if (rb) rb->SetVelocity(rb->velocity() / 1.4f);
  }
  if (FiringGateOpen()) PowerMove();
}

void Yoyo::PowerMove() {
  PlayPowerAbility();
  Launch(ExplosionYoyo.get(), transform().Position(), 0, {});
  Launch(ExplosionYoyoCollider.get(), transform().Position(), 0, {});
  yoyoPower = 30;
  Cooldown = kCooldown;
  if (ImageIsReady) ImageIsReady->color = {0.7f, 0.7f, 0.7f};
  directionChosen = false;
}

void Yoyo::SetFrozen(bool on) {
  // OnStep calls this on each step, so only a change of state may touch the velocity and
  // constraints.
  if (on == frozen_ || !rb) return;
  frozen_ = on;
  if (on) rb->SetVelocity({});
  rb->SetConstraints(on ? eng::RigidbodyConstraints::FreezeAll : eng::RigidbodyConstraints::None);
}

void Yoyo::OnContactEnter(const eng::Collision& hit) {
  if (!hit.other || !hit.other->CompareTag("arme") || !rb) return;
  rb->SetVelocity(rb->velocity() / 1.3f);
  // The hit divides the speed by 1.3 and the next three steps by 1.4 each, leaving about 28
  // percent before other forces. Another hit starts the three steps again.
  stopCounter = 3;
}

void Yoyo::DoAttack() {
  PowerMove();
}
