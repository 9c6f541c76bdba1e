/*
 * Wears a block down through weapon contacts, using Hp as strength, brightness and sound volume at
 * once. OnCreated fills in what content left out, OnContactEnter does the damage, and
 * OnDeactivated makes the block whole for its next use.
 */
#include "arena/BlockDes.h"

#include "arena/HazardSupport.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

void BlockDes::Load(eng::FieldReader& f) {
  f.ReadComponent("AppBlock", AppBlock);
  f.ReadComponent("source", source);
  f.Read("CoupArme1", CoupArme1);
  f.Read("CoupArme2", CoupArme2);
  f.Read("CoupArme3", CoupArme3);
  f.Read("Block", Block);
}

void BlockDes::OnCreated() {
  Hp = 1;
  if (!AppBlock) AppBlock = gameObject().GetComponentInChildren<eng::SpriteRenderer>(true);
  if (Block && !source) source = SharedSoundSource();
  clips_ = {HazardClip(CoupArme1), HazardClip(CoupArme2), HazardClip(CoupArme3)};
}

void BlockDes::OnContactEnter(const eng::Collision& hit) {
  if (!hit.other || !hit.other->CompareTag("arme")) return;
  // Sixteen hits leave about 0.04 and the seventeenth takes Hp to about -0.02, which puts the
  // block away without a hit sound.
  Hp -= kPerHit;
  if (Hp <= 0) {
    gameObject().SetActive(false);
    return;
  }
  if (AppBlock) AppBlock->color = {Hp, Hp, Hp, 1};
  if (!Block) return;
  if (!source) source = SharedSoundSource();
  const eng::AudioClip* clip = clips_[engine().random.Range(0, 3)];
  if (source && clip) source->PlayOneShot(clip, Hp);
}

void BlockDes::OnDeactivated() {
  Hp = 1;
  if (AppBlock) AppBlock->color = {};
}
