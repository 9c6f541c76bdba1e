/*
 * Runs one of two timed wing effects, picked by type: a heal of the wearer's bar with particles,
 * or a shield object switched on for a fixed time. Creation fires the effect once and schedules
 * its repeats, so type and timeReload must be set by then.
 */
#include "duel/fighter/WingController.h"

#include "duel/fighter/barre.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace {
constexpr float kShieldSeconds = 5;
}

// Amounts are fractions of a full bar, so wing 5 gives 15 percent. A number without a case, such
// as 4, heals nothing.
float WingController::HealAmount(int numberWing) {
  switch (numberWing) {
    case 1:
      return 0.05f;
    case 2:
    case 3:
      return 0.1f;
    case 5:
    case 6:
      return 0.15f;
    default:
      return 0;
  }
}

void WingController::Load(eng::FieldReader& fields) {
  std::string t;
  if (fields.Read("wingType", t)) {
    if (t == "Healing")
      type = TypeWing::Healing;
    else if (t == "Shield")
      type = TypeWing::Shield;
    else
      fields.Fail("wingType", "Healing or Shield");
  }
  fields.Read("numberWing", numberWing);
  fields.ReadComponent("fxHealWing", fxHealWing);
  fields.Read("timeReload", timeReload);
  fields.ReadObject("fxShield", fxShield);
}

void WingController::OnCreated() {
  if (type == TypeWing::Healing) {
    Healing();
    InvokeRepeating([this] { Healing(); }, timeReload, timeReload);
  } else {
    Shield();
    InvokeRepeating([this] { Shield(); }, timeReload, timeReload);
  }
}

void WingController::Healing() {
  if (eng::ParticleSystem* fx = fxHealWing.get()) {
    fx->gameObject().SetActive(true);
    fx->Play();
  }
  // Healing() leaves a fallen wearer alone and never goes above full.
  if (barre* bar = player.get()) bar->Healing(HealAmount(numberWing));
}

void WingController::Shield() {
  if (!fxShield) return;
  fxShield->SetActive(true);
  // With the default reload of 10 seconds the shield is up for 5 and down for 5.
  Invoke(
      [this] {
        if (fxShield) fxShield->SetActive(false);
      },
      kShieldSeconds);
}
