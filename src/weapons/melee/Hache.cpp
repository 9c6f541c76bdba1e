/*
 * Swings the axe by pushing the fighter's torso up and then slamming torso and axe down, with
 * Cooldown choosing the phase. PowerMove starts the swing, locks the torso's rotation and moves
 * the axe to a power layer. The effects wait for OnTriggerEnter, which raises the rock at the
 * first ground contact of the swing. OnStep later undoes the lock and the layer.
 */
#include "weapons/melee/Hache.h"

#include "platform/core/Collision.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "weapons/WeaponLayers.h"

void Hache::Load(eng::FieldReader& fields) {
  WeaponBehaviour::Load(fields);
  fields.ReadObject("Montagne", Montagne);
  fields.ReadObject("effectSkill", effectSkill);
  fields.ReadComponent("boxEffect", boxEffect);
  fields.ReadComponent("symboleUlt", symboleUlt);
  fields.ReadComponent("symboleUlt1", symboleUlt1);
  fields.ReadComponent("symboleUlt2", symboleUlt2);
  if (!Montagne) fields.Fail("Montagne", "expected the impact object");
}

void Hache::OnCreated() {
  WeaponBehaviour::OnCreated();
  if (eng::GameObject* arm = FighterPart("bras 2", "bras 2 (3)")) Bras = arm->GetComponent<eng::Rigidbody>();
  if (eng::GameObject* torso = FighterPart("Corps", "Corps d")) Corps = torso->GetComponent<eng::Rigidbody>();
  AutreBras = FighterPart("bras 3", "bras 3 (3)");
  // Remembered before any move changes it: SetPowerLayer() returns to this layer and tells the
  // side by it.
  ownLayer_ = gameObject().layer();
  if (Montagne) Montagne->SetActive(false);
  if (effectSkill) effectSkill->SetActive(false);
  if (boxEffect) boxEffect->SetEnabled(false);
}

void Hache::OnStep() {
  timeFirsAtt += 1;
  Cooldown -= 1;
  Steer(Bras.get(), maniment);
  ReadAim();
  ArmAndRelease(Cooldown <= 0);
  if (Cooldown <= 0) Paint(ReadyColor());

  if (Corps) {
    // Above 250 the torso is lifted; from 249 to 211 it is slammed down. At 250 itself neither
    // force acts.
    if (Cooldown > 250)
      Corps->AddForce(eng::Vec2{direction.x * kSideways, kLift} * eng::Time::kFixedStep, eng::ForceMode::Impulse);
    else if (Cooldown > 210 && Cooldown < 250) {
      Corps->AddForce(eng::Vec2{direction.x * kSideways, kSlam} * eng::Time::kFixedStep, eng::ForceMode::Impulse);
      if (rb) rb->AddForce(eng::Vec2{0, kAxeSlam} * eng::Time::kFixedStep, eng::ForceMode::Impulse);
    }
  }
  // Counts the zone down once it has been started and switches it off on the step that reaches 0.
  if (zoneSteps_ > 0 && --zoneSteps_ == 0 && boxEffect) boxEffect->SetEnabled(false);
  // An exact match works because Cooldown drops by one a step; without this step the torso would
  // stay locked and the axe on its power layer.
  if (Cooldown == 150) {
    SetPowerLayer(false);
    FreezeRotation(Corps.get(), false);
  }
  if (FiringGateOpen()) PowerMove();
}

void Hache::PowerMove() {
  Cooldown = kCooldown;
  SetPowerLayer(true);
  FreezeRotation(Corps.get(), true);
  Paint(kSpent);
  // Lets this swing have its one impact; OnTriggerEnter sets it again.
  Impact = false;
  directionChosen = false;
}

void Hache::SetPowerLayer(bool on) {
  int layer = ownLayer_;
  // Any own layer other than BlueWeapon is treated as the red side.
  if (on) layer = ownLayer_ == WeaponLayers::BlueWeapon ? WeaponLayers::BluePower : WeaponLayers::RedPower;
  gameObject().SetLayer(layer);
}

void Hache::OnTriggerEnter(const eng::Collision& hit) {
  // Counts only from 244 down to 1, so ground touched during the lift or the first steps of the
  // slam is ignored. Impact limits each swing to one rock.
  if (!hit.other || Impact || Cooldown < 1 || Cooldown > 244) return;
  if (!hit.other->CompareTag("sol") && !hit.other->CompareTag("rebond")) return;
  // The ability plays here and not in PowerMove, so a swing that touches no ground does not play
  // it.
  PlayPowerAbility();
  // The rock rises upright under the head, whichever way the axe came down.
  eng::Vec2 head = positionDirection ? positionDirection->transform().Position() : transform().Position();
  Launch(Montagne.get(), head, 0, {});
  Impact = true;
  if (effectSkill) {
    // Switched off first so that an effect still active from the last impact starts again.
    effectSkill->SetActive(false);
    effectSkill->SetActive(true);
  }
  if (boxEffect) {
    boxEffect->SetEnabled(true);
    zoneSteps_ = kZoneSteps;
  }
}

void Hache::Paint(eng::Color color) const {
  for (auto* s : {symboleUlt.get(), symboleUlt1.get(), symboleUlt2.get()})
    if (s) s->color = color;
}

void Hache::DoAttack() {
  PowerMove();
}
