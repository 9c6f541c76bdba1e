/*
 * Runs a number count-up as a small state machine advanced by OnStep. StartEffect works out the
 * change per step for the value, tint and font size; the steps then add those to the tint and size
 * in the first half and take them away in the second, while the value moves on throughout. The
 * resting look is captured in OnCreated, which must run before StartEffect because it also sets
 * the divisor timeHalfEffect.
 */
#include "screens/common/EffectUpScore.h"

#include <cmath>

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Label.h"

void EffectUpScore::Load(eng::FieldReader& fields) {
  fields.Read("timeEffect", timeEffect);
  fields.Read("colorEffect", colorEffect);
  fields.Read("addSizeFont", addSizeFont);
}

void EffectUpScore::OnCreated() {
  if (timeEffect < 2) timeEffect = 2;  // half of it is a divisor
  timeHalfEffect = timeEffect / 2;
  label_ = gameObject().GetComponent<eng::Label>();
  if (label_) {
    oldColor = label_->color;
    oldSize = label_->fontSize;
  }
}

void EffectUpScore::StartEffect(float score, float currentScore) {
  if (label_ && mesEffect) {
    // A restart begins from the resting look, not from the middle of the last run.
    label_->color = oldColor;
    label_->fontSize = oldSize;
  }
  scoreNew = score;
  scoreRun = currentScore;
  // Going from 100 to 500 in 40 steps adds 10 a step; a lower target gives a negative step and
  // counts down.
  stepScore = (score - scoreRun) / static_cast<float>(timeEffect);
  float h = static_cast<float>(timeHalfEffect);
  stepColor = {(colorEffect.r - oldColor.r) / h, (colorEffect.g - oldColor.g) / h, (colorEffect.b - oldColor.b) / h,
               (colorEffect.a - oldColor.a) / h};
  stepSize = static_cast<float>(addSizeFont) / h;
  runTime = 0;
  mesEffect = true;
  runUp = true;
  Show(scoreRun);
}

void EffectUpScore::Show(float value) {
  // The text is set only when the rounded number changes: with steps of 0.25 from 10, the label
  // stays at 10 until 10.5 rounds to 11.
  long long rounded = std::llround(value);
  if (!label_ || rounded == shown_) return;
  shown_ = rounded;
  label_->SetText(std::to_string(rounded));
}

void EffectUpScore::OnStep() {
  if (!mesEffect || !label_) return;
  scoreRun += stepScore;
  Show(scoreRun);
  if (runTime < timeHalfEffect) {
    ++runTime;
    float sign = runUp ? 1.0f : -1.0f;
    eng::Color& c = label_->color;
    c = {c.r + sign * stepColor.r, c.g + sign * stepColor.g, c.b + sign * stepColor.b, c.a + sign * stepColor.a};
    label_->fontSize = std::round(label_->fontSize + sign * stepSize);
  }
  // With timeEffect 40, steps 1 to 20 grow the label and steps 21 to 40 shrink it.
  if (runTime >= timeHalfEffect) {
    if (runUp) {
      runUp = false;
      runTime = 0;
    } else {
      mesEffect = false;
      // The sums can miss their targets through rounding, or through an odd timeEffect (41 runs
      // only 40 steps), so the end sets the exact value and look.
      Show(scoreNew);
      label_->color = oldColor;
      label_->fontSize = oldSize;
    }
  }
}
