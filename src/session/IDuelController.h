#pragma once

// What the session manager asks of the duel controller, found like IGamePlayScreen (if present).
class IDuelController {
 public:
  virtual ~IDuelController() = default;
  // Player 1's weapon number for the coming rounds (catalogue index + 1, 0 = random).
  virtual void SetWeaponB(int weaponNumber) = 0;
  virtual void SetWeaponR(int weaponNumber) = 0;  // player 2's
};
