/*
 * Adds scaled frame time to a stored yaw and redraws the sprite from it and the starting scale.
 */
#include "arena/Rotate.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

void Rotate::OnCreated() {
  scale_ = transform().localScale();
  angle = {0, 0, transform().localRotation()};
}

void Rotate::OnFrame() {
  angle.y += engine().time.deltaTime * kDegreesPerSecond;
  ShowEuler(transform(), scale_, angle);
}
