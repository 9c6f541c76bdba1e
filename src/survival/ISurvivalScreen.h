#pragma once

// What the survival rounds ask of the screen over the match: the round notices, the end-of-round
// popup (whose close starts the next round) and the pickups' effects.
class ISurvivalScreen {
 public:
  virtual ~ISurvivalScreen() = default;
  virtual void StartRoundSurvival() = 0;
  virtual void WinRoundSurvival() = 0;
  virtual void ItemHealing() = 0;
  virtual void ItemShield() = 0;
};
