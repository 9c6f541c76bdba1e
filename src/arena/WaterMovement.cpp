/*
 * Moves the texture offset by frame time over `speed`, in the direction `moveLeft` picks.
 */
#include "arena/WaterMovement.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

void WaterMovement::Load(eng::FieldReader& f) {
  // The minimum of 0.1 keeps the division in OnFrame away from zero.
  f.ReadNumber("speed", speed, 0.1f, 1000);
  f.Read("moveLeft", moveLeft);
}

void WaterMovement::OnCreated() {
  sprite_ = gameObject().GetComponent<eng::SpriteRenderer>();
}

void WaterMovement::OnFrame() {
  float d = engine().time.deltaTime / speed;
  offsetX += moveLeft ? d : -d;
  // Starts over after one full width either way, so the offset stays between -1 and 1.
  if (offsetX <= -1 || offsetX >= 1) offsetX = 0;
  if (sprite_) sprite_->material.SetTextureOffset("_MainTex", {offsetX, -0.002f});
}
