/*
 * Sets the brightness to full on each touch and takes 0.05 off per step, leaving the sprite alone
 * once it is down to about 0.1.
 */
#include "arena/blockrepul.h"

#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

void blockrepul::OnCreated() {
  Bloc = gameObject().GetComponent<eng::SpriteRenderer>();
}

void blockrepul::OnContactEnter(const eng::Collision&) {
  colorIntensity = 1;
  if (Bloc) Bloc->color = {0, 1, 1, 1};
}

void blockrepul::OnStep() {
  if (colorIntensity <= 0.1f) return;
  colorIntensity -= 0.05f;
  if (Bloc) Bloc->color = {0, colorIntensity, colorIntensity, 1};
}
