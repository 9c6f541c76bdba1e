#pragma once
#include "platform/core/Color.h"
#include "platform/core/Component.h"

// A fade of the graphic or sprite beside it that keeps its colour: it rises while Transition is set
// and, unless OneTime, turns back just before full and fades away again.
class transitionInScene : public eng::Component {
 public:
  float Transparent = 0;
  float SpeedTrans = 0.05f;
  bool Transition = false;
  bool OneTime = false;

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnActivated() override { Transition = true; }
  void OnStep() override;

 private:
  void Apply();
};
