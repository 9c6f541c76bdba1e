#pragma once
#include <cstdint>

#include "duel/net/NetMessage.h"
#include "platform/core/Random.h"
#include "platform/core/Vec2.h"

namespace eng {
class Engine;
}

// The computer steering this machine's fighter in a network duel. It only reads the match and
// gives a stick, as a player would: it draws from its own random stream, so the shared match's
// stays the same on both machines, and the other machine never computes it.
class NetComputerPlayer {
 public:
  NetComputerPlayer(int side, int level, uint64_t seed);
  StickInput Decide(const eng::Engine& engine);

  static StickInput Quantise(eng::Vec2 stick);
  static eng::Vec2 Stick(StickInput input);

 private:
  enum class Plan { Chase, Wander, Shield, Jump, Rest };
  void Choose();

  int side_, level_;
  eng::Random random_;
  Plan plan_ = Plan::Chase;
  eng::Vec2 deviation_;
  int stepsLeft_ = 0;
};
