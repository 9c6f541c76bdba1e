#pragma once
#include <vector>

#include "platform/core/Ref.h"

namespace eng {
class Engine;
}
class GameManager;

// Computer-against-computer matches in a headless engine: plays one match with given levels,
// arena and weapons, and reports for every round who won and how, what each side held and did with
// it, and how close the two torsos came.
class MatchSim {
 public:
  struct Side {
    int weapon = 0;  // the weapon number the fighter held
    int powerMoves = 0;
    int hits = 0;      // steps in which the other fighter lost health
    float damage = 0;  // health taken from the other fighter
  };
  struct Round {
    bool p1Won = false;
    const char* cause = "health";  // "health", "fall" or "timeout"
    long long steps = 0;
    int map = 0;
    Side sides[2];
    float closest = 0;  // the torsos' closest approach, in units
  };
  struct Match {
    bool p1Won = false;
    long long steps = 0;
    std::vector<Round> rounds;
  };

  // A round still undecided after three minutes goes to the healthier fighter.
  static constexpr long long kRoundStepLimit = 9000;
  // Torsos this close have met: the fighters are within reach of each other's weapons.
  static constexpr float kMeetDistance = 3;

  // Expects the game installed in `engine`; sets the session up for computer play on both sides
  // (the saved data should be an in-memory store).
  explicit MatchSim(eng::Engine& engine);
  ~MatchSim();
  // weaponB/weaponR: weapon numbers, 0 = random; map 21 = random.
  Match Play(int p1Level, int p2Level, int map, int weaponB, int weaponR);

 private:
  eng::Engine& engine_;
  eng::Ref<GameManager> gm_;
};
