#pragma once
#include "platform/core/Component.h"

// Pulses its object's size between 1/1.1 and 1.1 times the size it was made with, by 1/150 of it
// a step; `newButtonGrwo` squashes the height to half (plus 0.1).
class makeview : public eng::Component {
 public:
  float taille = 1, normaltaille = 1, Maxtaille = 1.1f, Mintaille = 1 / 1.1f;
  bool grow = true;
  bool newButtonGrwo = false;

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnStep() override;
};
