/*
 * Rescales the object each frame to orthographicSize / baseSize, so a view size of 23.38 against
 * 11.69 gives scale 2.
 */
#include "duel/match/ScreenFixed.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

void ScreenFixed::OnCreated() {
  camera_ = gameObject().GetComponentInParent<eng::Camera>();
}

void ScreenFixed::OnFrame() {
  if (!camera_ || baseSize <= 0) return;
  float k = camera_->orthographicSize / baseSize;
  transform().SetLocalScale({k, k});
  transform().SetLocalPosition({0, 0});
}
