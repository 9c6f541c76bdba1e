#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"

namespace eng {
class Collider;
class Engine;
}  // namespace eng

// The computer's look at the ground ahead of its fighter: the arena's ground pieces (tagged "sol"
// or "rebond"), found once a round, and whether walking on leads over an edge with no ground near
// below. A gap the fighter steps across (a few units wide) is not an edge.
class GroundWatch {
 public:
  // How far ahead of the torso the fighter looks, and how much further per unit of speed it has.
  static constexpr float kLookAhead = 1.0f;
  static constexpr float kLookPerSpeed = 0.2f;
  // The widest gap a walking fighter crosses, and the deepest drop it takes.
  static constexpr float kStepAcross = 3.0f;
  static constexpr float kSafeDrop = 5.0f;

  void Find(eng::Engine& engine);
  // Walking from the torso at `torso` with sideways speed `speedX` toward `side` (-1 or +1).
  bool EdgeAhead(eng::Vec2 torso, float speedX, float side) const;

 private:
  bool GroundBelow(float x, float top) const;

  bool found_ = false;
  std::vector<eng::Ref<eng::Collider>> ground_;
};
