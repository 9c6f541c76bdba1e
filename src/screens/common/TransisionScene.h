#pragma once
#include "platform/core/Component.h"

// A black overlay that fades in while Transition is set and out otherwise, a step at a time.
// Activating it starts a fade in; a screen that opens with it fully black fades in from black.
class TransisionScene : public eng::Component {
 public:
  float Transparent = 0;
  float SpeedTrans = 0.05f;  // alpha per physics step
  bool Transition = false;

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override {
    Transition = false;
    Apply();
  }
  void OnActivated() override { Transition = true; }
  void OnStep() override;

 private:
  void Apply();
};
