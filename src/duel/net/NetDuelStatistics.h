#pragma once
#include <string>

namespace eng {
class KeyValueStore;
}

// A network duel plays on blank saved data, as a replay does, so that both machines run the same
// match; once it is decided it counts in the player's own saved data as a two-player match on one
// device would: one more match decided, and its rounds on the record's round counter.
class NetDuelStatistics {
 public:
  // False, with the reason, when the player's record cannot be read: then only the match counter
  // moves and the record stays exactly as it was.
  static bool Count(eng::KeyValueStore& store, int rounds, std::string& problem);
};
