/*
 * Runs six powers, some of which outlast the step that starts them. PowerMove starts the one in
 * StatePower, restarts Cooldown and draws the next; OnStep then ends the meteor rain and the
 * confusion when that same Cooldown reaches fixed values. Those values are tested for equality, so
 * the count has to land on each of them. Confusion works through confused_, DirxLol, DiryLol and
 * ChangePlayer, which PowerMove fills and OnStep reads until the effect ends.
 */
#include "weapons/special/InfinityGauntlet.h"

#include "duel/fighter/PlayerDirection.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "weapons/special/MeteoreApparition.h"

void InfinityGauntlet::Load(eng::FieldReader& fields) {
  RandomPower::Load(fields);
  fields.ReadObject("Protection", Protection);
  fields.ReadObject("TrouNoir", TrouNoir);
  fields.ReadObject("Ralentissement", Ralentissement);
  fields.ReadObject("Rayon", Rayon);
  fields.ReadComponent("MeteorLOL", MeteorLOL);
  fields.ReadComponent("ImageCrystale", ImageCrystale);
  fields.ReadComponent("ImageReflet", ImageReflet);
  fields.ReadObject("ConfusionLook", ConfusionLook);
  // Picks the first absent object to report; the two images and ConfusionLook are optional and are
  // tested before use.
  const char* missing = !Protection       ? "Protection"
                        : !TrouNoir       ? "TrouNoir"
                        : !Ralentissement ? "Ralentissement"
                        : !Rayon          ? "Rayon"
                        : !MeteorLOL      ? "MeteorLOL"
                                          : nullptr;
  if (missing) fields.Fail(missing, "expected on the gauntlet");
}

eng::Color InfinityGauntlet::PowerColor(int power) {
  static constexpr eng::Color kColors[] = {{1, 0, 0}, {0, 1, 1}, {1, 0, 1}, {0, 1, 0}, {1, 1, 0}, {1, 0.5f, 0}};
  // A power outside 0 to 5 takes colour 0, red, instead of reading past the table.
  return kColors[power >= 0 && power < 6 ? power : 0];
}

void InfinityGauntlet::OnCreated() {
  RandomPower::OnCreated();
  DirCode = DirPlayer;
  confused_.reserve(8);
  target_ = engine().Find(PlayerOneOrTwo ? "Corps" : "Corps d");
  if (ImageCrystale) ImageCrystale->color = PowerColor(StatePower);
}

void InfinityGauntlet::OnStep() {
  if (ImageReflet) {
    eng::Color glow = PowerColor(StatePower);
    glow.a = 0.3f;
    // Tested before StepSkeleton and with a strict comparison, so a cooldown of exactly 0 still
    // leaves the reflection transparent.
    ImageReflet->color = Cooldown < 0 ? glow : eng::Color{0, 0, 0, 0};
  }
  bool due = StepSkeleton();
  if (Cooldown <= 0 && ImageCrystale) ImageCrystale->color = PowerColor(StatePower);
  // A rain ends 170 steps after any use, whichever power that use was.
  if (Cooldown == kRainEndsAt && MeteorLOL) MeteorLOL->Enable = false;
  if (MeteorLOL && MeteorLOL->Enable && target_) MeteorLOL->transform().SetPosition(target_->transform().Position());
  if (ChangePlayer) {
    // A use sets Cooldown to 200, so the deviation is written again each step until the count
    // falls to 100, then cleared.
    if (Cooldown > kConfusionEndsAt) {
      Confuse(DirxLol, DiryLol);  // overrides the computer's own deviations
      if (ConfusionLook && target_)
        ConfusionLook->transform().SetPosition(target_->transform().Position() + eng::Vec2{0, 2});
    } else if (Cooldown == kConfusionEndsAt) {
      // The zeros must be written before the list is emptied, or the others would keep their last
      // deviation.
      Confuse(0, 0);
      ChangePlayer = false;
      confused_.clear();
      if (ConfusionLook) ConfusionLook->SetActive(false);
    }
  }
  if (due) PowerMove();
}

void InfinityGauntlet::Confuse(float x, float y) {
  for (auto& other : confused_)
    if (other) {
      other->Devx = x;
      other->Devy = y;
    }
}

void InfinityGauntlet::PowerMove() {
  PlayPowerAbility();
  Cooldown = kCooldown;
  directionChosen = false;
  switch (StatePower) {
    case kProtection:
      Place(Protection.get());
      break;
    case kBlackHole:
      Place(TrouNoir.get(), 0, {0, 10});
      break;
    case kMeteors:
      MeteorLOL->Enable = true;
      break;
    case kSlowing:
      Place(Ralentissement.get());
      eng::Log::Debug("ARRET TEMPS");
      break;
    case kConfusion: {
      // One pair is drawn per use and given to every listed fighter, so they all share the same
      // deviation.
      DirxLol = engine().random.Range(-5.0f, 5.0f);
      DiryLol = engine().random.Range(-5.0f, 5.0f);
      confused_.clear();
      for (const auto& o : engine().objects())
        if (o->activeInHierarchy())
          if (auto* other = o->GetComponent<PlayerDirection>(); other && other != DirCode.get())
            confused_.emplace_back(other);
      Confuse(DirxLol, DiryLol);
      ChangePlayer = true;
      if (ConfusionLook) ConfusionLook->SetActive(true);
      break;
    }
    default: {
      eng::Vec2 along = PowerOrDefault();
      Place(Rayon.get());
      if (auto* body = Rayon->GetComponent<eng::Rigidbody>()) body->AddForce(along * 300, eng::ForceMode::Impulse);
      break;
    }
  }
  DrawPower();
  // Set after the draw, this keeps the next power hidden until OnStep sees the cooldown finished.
  if (ImageCrystale) ImageCrystale->color = kSpent;
}
