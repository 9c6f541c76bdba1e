/*
 * Saves the part's local position and rotation on creation and each activation, and restores them
 * on deactivation.
 */
#include "duel/fighter/DistanceCorrection.h"

#include "platform/core/Transform.h"

void DistanceCorrection::OnCreated() {
  Remember();
}

void DistanceCorrection::OnActivated() {
  Remember();
}

void DistanceCorrection::OnDeactivated() {
  transform().SetLocalPosition(position);
  transform().SetLocalRotation(rotation);
}

void DistanceCorrection::Remember() {
  position = transform().localPosition();
  rotation = transform().localRotation();
}
