/*
 * Switches off a fighter's colliders when one of its parts enters, and back on once it has fallen
 * far enough. OnTriggerEnter records the colliders in the slot for that side along with one body
 * to watch; OnStep checks that body's height. A non-empty collider list is what marks a side as
 * struck.
 */
#include "arena/electricity.h"

#include "arena/HazardSupport.h"
#include "arena/teleportable.h"
#include "duel/fighter/Pied.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "weapons/WeaponLayers.h"

namespace {
// Every arena's ground ends above this; its fall-out zone spans y = -18 to -14.
constexpr float kBelowArenas = -12;
}  // namespace

void electricity::Load(eng::FieldReader& f) {
  f.ReadComponent("source", source);
  f.Read("PowerAbility1", PowerAbility1);
}

void electricity::OnCreated() {
  if (!source) source = SharedSoundSource();
  clip_ = HazardClip(PowerAbility1);
  for (Struck& s : struck_) s.colliders.reserve(64);
  bodies_.reserve(64);
}

void electricity::OnStep() {
  for (Struck& s : struck_) {
    if (s.colliders.empty()) continue;
    if (!s.probe) {
      // With the watched body gone the collider pointers may be stale too, so they are dropped
      // without being used.
      s.colliders.clear();
      continue;
    }
    if (s.probe->position().y > kBelowArenas) continue;
    for (eng::Collider* c : s.colliders) c->SetEnabled(true);
    s.colliders.clear();
  }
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
  fighter->GetComponentsInChildren(bodies_, true);
  Struck& s = struck_[layer == WeaponLayers::RedBody ? 1 : 0];
  // A side already struck keeps its list. Collecting again would find its colliders off, filter
  // them all out and lose the ones to restore. A `teleportable` part entering skips this block,
  // but the loop below still locks the other bodies.
  if (!hit.other->GetComponent<teleportable>() && s.colliders.empty() && !bodies_.empty()) {
    fighter->GetComponentsInChildren(s.colliders, true);
    // Colliders that were already off are left out, so OnStep will not switch them on later.
    std::erase_if(s.colliders, [](eng::Collider* c) { return !c->enabled(); });  // others' business
    for (eng::Collider* c : s.colliders) {
      c->SetEnabled(false);
      eng::Log::Debug("transparent");
    }
    s.probe = bodies_.front();
  }
  for (eng::Rigidbody* body : bodies_) {
    if (body->gameObject().GetComponent<teleportable>()) continue;
    if (auto* foot = body->gameObject().GetComponent<Pied>()) foot->haut = false;
    // Replaces the earlier locks instead of adding to them, so a body held in position is free to
    // fall.
    body->SetConstraints(eng::RigidbodyConstraints::FreezeRotation);
    if (source && clip_) source->PlayOneShot(clip_);
  }
}
