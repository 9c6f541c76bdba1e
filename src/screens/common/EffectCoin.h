#pragma once
#include "platform/core/Component.h"
#include "platform/core/Vec2.h"

namespace eng {
class GameObject;
}

// One flying coin or gem piece of a reward: to a midpoint, then to the counter's icon, which pulses
// as it lands. Positions are local to the pieces' holder, which sits at its canvas's centre, so they
// are canvas points (see CanvasPoint).
class EffectCoin : public eng::Component {
 public:
  void SetUp(eng::Vec2 posMid, eng::Vec2 posEnd);
  void SetUpInGame(eng::Vec2 posMid, eng::Vec2 posEnd);
  void SetUp(eng::Vec2 posEnd);

  // Where an element's pivot is on its canvas, whatever anchors its ancestors use.
  static eng::Vec2 CanvasPoint(const eng::GameObject& element);

 private:
  void Fly(eng::Vec2 posMid, eng::Vec2 posEnd, bool inGame);
};
