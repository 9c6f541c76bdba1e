/*
 * Runs a flame, a flight or a laser shot, timing the first two by the weapon's Cooldown. PowerMove
 * sets a flag for the flame or the flight, and OnStep uses that flag to know which timetable the
 * falling Cooldown belongs to, since a laser use passes through the same numbers. A due move fires
 * at the end of the step, so its timetable starts on the next one.
 */
#include "weapons/special/IronHand.h"

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"

void IronHand::Load(eng::FieldReader& fields) {
  RandomPower::Load(fields);
  fields.ReadObject("Flamme", Flamme);
  fields.ReadObject("FlammeEffect", FlammeEffect);
  fields.ReadObject("Propulsion", Propulsion);
  fields.ReadObject("Laser", Laser);
  fields.Read("PowerAbilityFire", PowerAbilityFire);
  fields.Read("PowerAbilityFly", PowerAbilityFly);
  fields.Read("PowerAbilityLaser", PowerAbilityLaser);
  const char* missing = !Flamme         ? "Flamme"
                        : !FlammeEffect ? "FlammeEffect"
                        : !Propulsion   ? "Propulsion"
                        : !Laser        ? "Laser"
                                        : nullptr;
  if (missing) fields.Fail(missing, "expected on the armoured hand");
}

eng::Color IronHand::PowerColor(int power, float alpha) {
  eng::Color c = power == kFlame ? eng::Color{1, 0, 0} : power == kFlight ? eng::Color{0, 1, 0} : eng::Color{1, 0, 1};
  c.a = alpha;
  return c;
}

void IronHand::OnCreated() {
  RandomPower::OnCreated();
  // A torso already set is kept; if none is found, flight simply gives no lift.
  if (!Corps) {
    eng::GameObject* torso = FighterPart("Corps", "Corps d");
    if (torso) Corps = torso->GetComponent<eng::Rigidbody>();
  }
  if (Indic) Indic->color = PowerColor(StatePower, 1);
}

void IronHand::OnStep() {
  bool due = StepSkeleton();
  if (Cooldown <= 0 && Indic) Indic->color = PowerColor(StatePower, 0.9f);
  if (flametrow) {
    // The flame starts at 140 and puffs at 135, 120, 105 and so on, at multiples of 15.
    if (Cooldown >= kFlameEndsAt && Cooldown % kBurstEvery == 0) Burst();
    if (Cooldown == kFlameUnlockAt) FreezeRotation(rb.get(), false);
    if (Cooldown == kFlameEndsAt) {
      flametrow = false;
      FlammeEffect->SetActive(false);
    }
  }
  if (Flight) {
    // A Power.y of -0.5 gives 405 * 0.5 = 202.5 upwards, so aiming down lifts and aiming up
    // presses down.
    if (Cooldown > kFlightEndsAt && Corps) Corps->AddForce({0, -kLift * Power.y});
    if (Cooldown == kFlightEndsAt) {
      Propulsion->SetActive(false);
      Flight = false;
    }
  }
  if (due) PowerMove();
}

void IronHand::Burst() {
  Place(FlammeEffect.get(), 0, {40, 0});
}

void IronHand::PowerMove() {
  PlayPowerAbility();
  Cooldown = kCooldown;
  switch (StatePower) {
    case kFlame:
      Place(Flamme.get());
      flametrow = true;
      Play(PowerAbilityFire);
      if (rb) rb->SetConstraints(eng::RigidbodyConstraints::FreezeRotation);
      break;
    case kFlight:
      Place(Propulsion.get());
      Flight = true;
      // Replaces the 140 set above: lift acts from 99 down to 21 and ends at 20.
      Cooldown = kFlightCooldown;
      Play(PowerAbilityFly);
      break;
    default:
      Place(Laser.get());
      if (auto* body = Laser->GetComponent<eng::Rigidbody>())
        body->AddForce(PowerOrDefault() * 140, eng::ForceMode::Impulse);
      Play(PowerAbilityLaser);
      break;
  }
  directionChosen = false;
  if (Indic) Indic->color = {1, 1, 1, 0.5f};
  DrawPower();
}
