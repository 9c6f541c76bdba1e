#pragma once
#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace eng {
class Label;
}

// Counts the label beside it up (or down) to a new value, growing and tinting it on the way up and
// easing back on the way down, one physics step at a time.
class EffectUpScore : public eng::Component {
 public:
  int timeEffect = 40;  // physics steps
  eng::Color colorEffect = eng::Color::Hex(0xFFE27A);
  int addSizeFont = 14;

  void StartEffect(float score) { StartEffect(score, 0); }
  void StartEffect(float score, float currentScore);
  bool running() const { return mesEffect; }

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnStep() override;

  int runTime = 0;
  int timeHalfEffect = 0;
  eng::Color oldColor;
  float oldSize = 0;
  float stepScore = 0;
  eng::Color stepColor;
  float stepSize = 0;
  bool mesEffect = false;
  bool runUp = true;
  float scoreNew = 0;
  float scoreRun = 0;

 private:
  void Show(float value);
  eng::Label* label_ = nullptr;
  long long shown_ = -1;
};
