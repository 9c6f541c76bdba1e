#pragma once
#include "session/Sound.h"

// A duel-scene music source: the duel controller's volume divided by VolumexD.
class SoundMusic : public Sound {
 public:
  float VolumexD = 1;  // above 0

  void Load(eng::FieldReader& fields) override;
  void OnFrame() override;
};
