/*
 * Lends a spark to a weapon that touches the crystal, with one spark for each of two weapon
 * layers. Load checks the sparks, OnCreated hides them, OnTriggerEnter lights one, and OnStep
 * carries it along with the weapon until PutAway hides it again. The two sparks keep separate
 * weapons and times, so both can be lit at once.
 */
#include "arena/ChargedCrystal.h"

#include "arena/disemblr.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "weapons/WeaponLayers.h"

void ChargedCrystal::Load(eng::FieldReader& f) {
  f.ReadObject("chargeBlue", chargeBlue);
  f.ReadObject("chargeRed", chargeRed);
  f.ReadNumber("chargeTime", chargeTime, 0.1f, 600);
  for (auto [key, charge, layer] : {std::tuple{"chargeBlue", &chargeBlue, WeaponLayers::BlueWeapon},
                                    std::tuple{"chargeRed", &chargeRed, WeaponLayers::RedWeapon}}) {
    if (!*charge || !(*charge)->GetComponent<disemblr>())
      f.Fail(key, "the path of a spark carrying a binding hit (disemblr)");
    if ((*charge)->layer() != layer) f.Fail(key, "a spark on layer " + std::to_string(layer));
  }
}

void ChargedCrystal::OnCreated() {
  sparks_[0].charge = chargeBlue;
  sparks_[1].charge = chargeRed;
  for (Spark& s : sparks_) {
    s.binding = s.charge->GetComponent<disemblr>();
    s.charge->SetActive(false);
  }
}

void ChargedCrystal::OnTriggerEnter(const eng::Collision& hit) {
  if (!hit.other || !hit.other->CompareTag("arme")) return;
  int layer = hit.other->layer();
  if (layer != WeaponLayers::BlueWeapon && layer != WeaponLayers::RedWeapon) return;
  // Index 0 is blue and 1 is red, the order in which OnCreated filled them.
  Spark& s = sparks_[layer == WeaponLayers::RedWeapon ? 1 : 0];
  if (!s.charge) return;
  s.weapon = hit.other;
  // A new touch while the spark is lit restarts the full time and hands it to the latest weapon.
  s.left = chargeTime;
  s.charge->transform().SetPosition(hit.other->transform().Position());
  s.charge->SetActive(true);
}

void ChargedCrystal::OnStep() {
  for (Spark& s : sparks_) {
    if (!s.charge || !s.charge->activeSelf()) continue;
    // A weapon that is gone or switched off ends the charge at once, even during a binding.
    if (!s.weapon || !s.weapon->activeInHierarchy()) {
      PutAway(s);
      continue;
    }
    s.charge->transform().SetPosition(s.weapon->transform().Position());
    s.left -= engine().time.stepDeltaTime;
    // A binding under way runs to its release first.
    if (s.left <= 0 && !(s.binding && s.binding->Eletric)) PutAway(s);
  }
}

void ChargedCrystal::PutAway(Spark& s) {
  // Only a lost weapon gets here with a binding under way, since the timed path in OnStep waits
  // for its release.
  if (s.binding && s.binding->Eletric) s.binding->ElectricChange();
  s.charge->SetActive(false);
  s.weapon = nullptr;
}
