/*
 * Arms on a touch from a body or weapon, counts physics steps, then swaps the trap for its blast.
 * OnContactEnter only sets the flag and colour; OnStep does the counting and the swap. Creation,
 * activation and deactivation all go through Reset, so a reused trap starts unarmed.
 */
#include "arena/Trap.h"

#include "arena/HazardSupport.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "weapons/WeaponLayers.h"

void Trap::Load(eng::FieldReader& f) {
  f.ReadObject("piege", piege);
  f.Read("ColorGrenade", ColorGrenade);
  f.ReadObject("Explose", Explose);
  f.ReadComponent("source", source);
  f.Read("PowerAbility", PowerAbility);
  // A trap without a blast would vanish harmlessly: a content mistake, not a design.
  if (!Explose) f.Fail("Explose", "the path of the trap's blast object");
  // Starts at the blast itself and climbs its parents, so both the trap and anything beneath it
  // are refused.
  for (eng::GameObject* o = Explose.get(); o; o = o->parent())
    if (o == &f.self()) f.Fail("Explose", "a blast outside the trap (the trap puts itself away as it goes off)");
}

void Trap::OnCreated() {
  if (piege) look_ = piege->GetComponent<eng::SpriteRenderer>();
  if (!source) source = SharedSoundSource();
  clip_ = HazardClip(PowerAbility);
  Reset();
}

void Trap::OnActivated() {
  Reset();
}

void Trap::OnDeactivated() {
  Reset();
}

void Trap::Reset() {
  Etat = false;
  timeDisapear = 0;
  if (look_) look_->color = {};
}

void Trap::OnContactEnter(const eng::Collision& hit) {
  if (!hit.other) return;
  int layer = hit.other->layer();
  if (layer != WeaponLayers::BlueBody && layer != WeaponLayers::RedBody && !hit.other->CompareTag("arme")) return;
  if (!source) source = SharedSoundSource();
  if (source && clip_) source->PlayOneShot(clip_, 0.2f);
  // A further touch replays the sound but leaves the step count alone, so it cannot delay the
  // blast.
  Etat = true;
  if (look_) look_->color = ColorGrenade;
}

void Trap::OnStep() {
  if (!Etat) return;
  timeDisapear += 1;
  // Counts of 1 and 2 wait; the third step goes on.
  if (timeDisapear <= 2) return;
  timeDisapear = 0;
  eng::Vec2 at = transform().Position();
  gameObject().SetActive(false);
  if (Explose && !Explose->destroyed()) {
    Explose->SetActive(false);
    Explose->transform().SetPosition(at);
    Explose->SetActive(true);
  }
}
