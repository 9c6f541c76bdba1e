/*
 * Ties the blast to the bomb's fuse, a DestroyInTime on the same object found in OnCreated.
 * Contacts raise the fuse's time, and when the bomb is switched off with that time at 0, the sound
 * plays and the blast object is restarted where the bomb was. Without a fuse neither happens.
 */
#include "weapons/ranged/BombExplosion.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "weapons/DestroyInTime.h"

namespace {
constexpr int kSceneryLayer = 10;
}

void BombExplosion::Load(eng::FieldReader& fields) {
  fields.ReadObject("Explosion", Explosion);
  fields.ReadComponent("source", source);
  fields.Read("PowerAbilityEXPLOSE", PowerAbilityEXPLOSE);
}

void BombExplosion::OnCreated() {
  fuse_ = gameObject().GetComponent<DestroyInTime>();
  if (!PowerAbilityEXPLOSE.empty()) clip_ = eng::AudioClip::Get(PowerAbilityEXPLOSE);
}

void BombExplosion::OnContactEnter(const eng::Collision& hit) {
  if (!fuse_ || !hit.other) return;
  // Scenery tagged "sol" gets past this test and counts as a knock.
  if (hit.other->layer() == kSceneryLayer && !hit.other->CompareTag("sol")) return;
  // Knocks compound: two of them multiply the time by 9.
  fuse_->time *= 3;
}

void BombExplosion::OnDeactivated() {
  // Only a spent fuse sets the bomb off; a bomb put away with its weapon stays quiet.
  if (!fuse_ || fuse_->time != 0 || gameObject().destroyed() || !gameObject().parent() ||
      !gameObject().parent()->activeInHierarchy())
    return;
  if (source && clip_) source->PlayOneShot(clip_);
  if (Explosion && !Explosion->destroyed()) {
    // Switched off before the move and on after it, so a blast still running starts over at the
    // new place.
    Explosion->SetActive(false);
    Explosion->transform().SetPosition(transform().Position());
    Explosion->SetActive(true);
  }
}
