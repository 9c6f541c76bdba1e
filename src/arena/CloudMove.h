#pragma once
#include "platform/core/Component.h"

// A drifting cloud: slides along local x to -7 over `timeFirst` + 10 seconds, then comes back in
// at +7 and drifts to -7 again over 25 to 29 whole seconds, for as long as it lives. The menu
// variant (`isUI`) runs between +1000 and -1000. Moves at an even pace, in scaled time.
class CloudMove : public eng::Component {
 public:
  bool isUI = false;
  float timeFirst = 0;  // seconds added to the first drift's 10

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnFrame() override;

  int drifts() const { return drifts_; }

 private:
  float from_ = 0, duration_ = 10;
  double elapsed_ = 0;
  int drifts_ = 0;
};
