/*
 * Locks the rotation of an opposing fighter's bodies on a hit and unlocks it after a wait counted
 * in steps. OnTriggerEnter chooses the target, shows the effect and starts the wait; OnStep runs
 * it down and calls ElectricChange to release. `Eletric` spans the whole binding and blocks a
 * second one, so `ParentStick` stays the fighter to be released.
 */
#include "arena/disemblr.h"

#include "arena/HazardSupport.h"
#include "arena/teleportable.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "weapons/WeaponLayers.h"

void disemblr::Load(eng::FieldReader& f) {
  f.ReadObject("EffetLier", EffetLier);
  f.ReadComponent("source", source);
  f.Read("PowerAbility", PowerAbility);
}

disemblr::disemblr() {
  // Made with the template: a spark's first activation, mid-fight, must not allocate.
  bodies_.reserve(64);
}

void disemblr::OnCreated() {
  clip_ = HazardClip(PowerAbility);
}

void disemblr::OnActivated() {
  if (!source) source = SharedSoundSource();
}

void disemblr::OnTriggerEnter(const eng::Collision& hit) {
  if (Eletric || !hit.other) return;
  int mine = gameObject().layer(), theirs = hit.other->layer();
  // The weapon's layer gives its side, so touching its own fighter does nothing.
  bool blueOnRed = mine == WeaponLayers::BlueWeapon && theirs == WeaponLayers::RedBody;
  bool redOnBlue = mine == WeaponLayers::RedWeapon && theirs == WeaponLayers::BlueBody;
  if (!blueOnRed && !redOnBlue) return;
  eng::GameObject* fighter = hit.other->parent();
  if (!fighter) return;
  ParentStick = fighter;
  if (EffetLier && !EffetLier->destroyed()) {
    EffetLier->SetActive(false);
    EffetLier->transform().SetPosition(hit.other->transform().Position());
    EffetLier->SetActive(true);
  }
  fighter->GetComponentsInChildren(bodies_, true);
  for (eng::Rigidbody* body : bodies_)
    if (!body->gameObject().GetComponent<teleportable>())
      body->SetConstraints(body->constraints() | eng::RigidbodyConstraints::FreezeRotation);
  Eletric = true;
  releaseIn_ = kBindSeconds;
  if (source && clip_) source->PlayOneShot(clip_);
}

void disemblr::OnStep() {
  if (!Eletric) return;
  // Counted in scaled step time, as a wait in seconds would be.
  releaseIn_ -= engine().time.stepDeltaTime;
  // The small tolerance absorbs rounding, so that 1.5 s in steps of 0.02 s does not run past its
  // 75th step. In slow motion each step counts for less and the binding takes more of them.
  if (releaseIn_ <= 1e-6f) ElectricChange();
}

void disemblr::ElectricChange() {
  if (ParentStick) {
    // Collected again rather than kept from the hit, because the list holds raw pointers and
    // bodies may have gone during the wait.
    ParentStick->GetComponentsInChildren(bodies_, true);
    for (eng::Rigidbody* body : bodies_) {
      if (body->gameObject().GetComponent<teleportable>()) continue;
      // Held in place on both axes (a head frozen at the round's end): it stays held whole.
      if (Has(body->constraints(), eng::RigidbodyConstraints::FreezePosition)) continue;
      auto locks = static_cast<uint8_t>(body->constraints());
      // Clears just the rotation bits; a lock on a single position axis survives.
      body->SetConstraints(static_cast<eng::RigidbodyConstraints>(
          locks & ~static_cast<uint8_t>(eng::RigidbodyConstraints::FreezeRotation)));
    }
  }
  Eletric = false;
}
