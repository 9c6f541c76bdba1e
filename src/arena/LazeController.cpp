#include "arena/LazeController.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

void LazeController::Load(eng::FieldReader& f) {
  f.ReadObject("laze", laze);
  if (!laze) f.Fail("laze", "the path of the laser object");
  // A zero stretch would flicker the beam every step.
  f.ReadNumber("timeActive", timeActive, 0.02f, 600);
  f.ReadNumber("timeHide", timeHide, 0.02f, 600);
}

void LazeController::OnCreated() {
  beam_ = laze->GetComponentInChildren<eng::SpriteRenderer>(true);
  laze->SetActive(true);
  phase_ = 0;
}

void LazeController::OnStep() {
  if (!laze) return;
  // Counted in scaled step time, as a wait in seconds would be.
  phase_ += engine().time.stepDeltaTime;
  bool on = laze->activeSelf();
  float stretch = on ? timeActive : timeHide;
  if (phase_ + 1e-6 < stretch) return;
  phase_ -= stretch;
  laze->SetActive(!on);
}

void LazeController::OnFrame() {
  offsetX += engine().time.deltaTime;
  if (offsetX >= 1) offsetX = 0;
  if (beam_) beam_->material.SetTextureOffset("_MainTex", {offsetX, 0});
}
