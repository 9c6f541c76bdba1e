/*
 * Polls the fighter's steering on a timer and flips a sprite to match, keeping the last non-zero
 * direction so the sprite holds its side when steering stops.
 */
#include "duel/fighter/SkinOrientation.h"

#include "duel/fighter/PlayerDirection.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

void SkinOrientation::Load(eng::FieldReader& f) {
  f.ReadComponent("player", player);
  f.ReadComponent("sprite", sprite);
  f.Read("orientation", orientation);
  f.Read("remembered", remembered);
}

void SkinOrientation::OnCreated() {
  if (!sprite) sprite = gameObject().GetComponent<eng::SpriteRenderer>();
  InvokeRepeating([this] { Check(); }, 0.7f, 0.4f);
}

void SkinOrientation::Check() {
  if (!player || !sprite) return;
  if (player->direction != eng::Vec2{}) remembered = player->direction;
  // With orientation -1, a remembered x of 1 gives -1, so the sprite is mirrored.
  float p = remembered.x * orientation;
  if (p > 0.1f)
    sprite->flipX = false;
  else if (p < 0.1f)
    sprite->flipX = true;
}
