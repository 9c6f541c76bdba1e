/*
 * Uses the power in StatePower and leaves it unchanged until the cooldown has run out, when OnStep
 * draws another and shows its logo. The draw comes before a due move in the same step, so that
 * move would use the new power, the one on show.
 */
#include "weapons/special/Pioche.h"

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

void Pioche::Load(eng::FieldReader& fields) {
  RandomPower::Load(fields);
  fields.ReadObject("Tnt", Tnt);
  fields.ReadObject("Rock", Rock);
  fields.ReadObject("Piston", Piston);
  fields.ReadObject("Logo", Logo);
  fields.ReadObject("TntLogo", TntLogo);
  fields.ReadObject("RockLogo", RockLogo);
  fields.ReadObject("PistonLogo", PistonLogo);
  const char* missing = !Tnt ? "Tnt" : !Rock ? "Rock" : !Piston ? "Piston" : nullptr;
  if (missing) fields.Fail(missing, "expected on the pickaxe");
}

eng::GameObject* Pioche::LogoOf(int power) const {
  return (power == kDynamite ? TntLogo : power == kRock ? RockLogo : PistonLogo).get();
}

void Pioche::ShowLogo() {
  for (int p = kDynamite; p <= kPiston; ++p) Show(LogoOf(p), p == StatePower);
  Show(Logo.get(), true);
}

void Pioche::OnCreated() {
  RandomPower::OnCreated();
  ShowLogo();
}

void Pioche::OnStep() {
  bool due = StepSkeleton();
  // Equality ties the draw to the moment the count reaches 0; with <= the power would be drawn
  // again on every waiting step.
  if (Cooldown == 0) {
    DrawPower();
    ShowLogo();
  }
  if (due) PowerMove();
}

void Pioche::PowerMove() {
  PlayPowerAbility();
  Cooldown = kCooldown;
  directionChosen = false;
  Show(Logo.get(), false);
  // StatePower still names the power being used, so this hides the logo that ShowLogo left
  // visible.
  Show(LogoOf(StatePower), false);
  switch (StatePower) {
    case kDynamite:
      Place(Tnt.get(), 0);
      if (auto* body = Tnt->GetComponent<eng::Rigidbody>())
        body->AddForce(PowerOrDefault() * 4, eng::ForceMode::Impulse);
      break;
    case kRock: {
      Place(Rock.get());
      Rock->transform().SetWorldPose(Origin() + Ahead() * 2, 0);  // stands upright whatever the swing
      break;
    }
    default: {
      Place(Piston.get());
      Piston->transform().SetWorldPose(Origin() + Ahead() * 2, 0);  // its plate up, whatever the swing
      break;
    }
  }
}
