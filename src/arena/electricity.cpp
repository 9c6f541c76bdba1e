#include "arena/electricity.h"

#include "arena/HazardSupport.h"
#include "arena/teleportable.h"
#include "duel/Pied.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "weapons/WeaponLayers.h"

void electricity::Load(eng::FieldReader& f) {
  f.ReadComponent("source", source);
  f.Read("PowerAbility1", PowerAbility1);
}

void electricity::OnCreated() {
  if (!source) source = SharedSoundSource();
  clip_ = HazardClip(PowerAbility1);
  colliders_.reserve(64);
  bodies_.reserve(64);
}

void electricity::OnTriggerEnter(const eng::Collision& hit) {
  // Only a fighter's body part has the fighter as its parent; anything else entering (a meteor, a
  // bomb) would otherwise switch off its own group of scenery.
  if (!hit.other) return;
  int layer = hit.other->layer();
  if (layer != WeaponLayers::BlueBody && layer != WeaponLayers::RedBody) return;
  eng::GameObject* fighter = hit.other->parent();
  if (!fighter) return;
  ParentStick = fighter;
  if (!hit.other->GetComponent<teleportable>()) {
    fighter->GetComponentsInChildren(colliders_, true);
    for (eng::Collider* c : colliders_) {
      c->SetEnabled(false);
      eng::Log::Debug("transparent");
    }
  }
  fighter->GetComponentsInChildren(bodies_, true);
  for (eng::Rigidbody* body : bodies_) {
    if (body->gameObject().GetComponent<teleportable>()) continue;
    if (auto* foot = body->gameObject().GetComponent<Pied>()) foot->haut = false;
    body->SetConstraints(eng::RigidbodyConstraints::FreezeRotation);
    if (source && clip_) source->PlayOneShot(clip_);
  }
}
