/*
 * Steers one fighter by weighted random plans. Decide counts the current plan down, has Choose
 * draw the next when it runs out, and turns the plan into a stick, aimed where needed from its own
 * body towards the other fighter. Quantise and Stick convert between a float stick and the
 * whole-number axes of StickInput.
 */
#include "duel/net/NetComputerPlayer.h"

#include <algorithm>
#include <cmath>

#include "duel/fighter/PlayerDirection.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"

namespace {

// The computer opponent decides every half second; a shield or power jump is held long enough
// to charge.
constexpr int kDecisionSteps = 25;
constexpr int kChargeHoldSteps = 60;
constexpr float kAxis = 32767;

}  // namespace

NetComputerPlayer::NetComputerPlayer(int side, int level, uint64_t seed)
    : side_(side), level_(std::clamp(level, 1, 9)), random_(seed * 2654435761u + 97 + side) {}

StickInput NetComputerPlayer::Quantise(eng::Vec2 stick) {
  float l = stick.Length();
  // Scaling by the length keeps the direction: (3, 4) becomes (0.6, 0.8) and then 19660 and 26214.
  if (l > 1) stick = stick / l;
  auto axis = [](float v) { return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * kAxis)); };
  return {axis(stick.x), axis(stick.y)};
}

eng::Vec2 NetComputerPlayer::Stick(StickInput input) {
  return {input.x / kAxis, input.y / kAxis};
}

void NetComputerPlayer::Choose() {
  // The same weights as the computer opponent of a one-player match at this level.
  int chase = 11 * level_ + 5, wander = 27 - 3 * level_, shield = level_ <= 6 ? 1 : 3 * level_ + 3, jump = 2 * level_,
      rest = 4 * (9 - level_);
  // The draw is reduced by one weight after another until it falls below zero. At level 5 the
  // weights are 60, 12, 1, 10 and 16: a draw of 65 leaves 5 after chase and -7 after wander, so it
  // wanders.
  int a = random_.Range(0, chase + wander + shield + jump + rest);
  stepsLeft_ = kDecisionSteps;
  if ((a -= chase) < 0) {
    plan_ = Plan::Chase;
  } else if ((a -= wander) < 0) {
    plan_ = Plan::Wander;
    deviation_ = {random_.Range(-1.0f, 1.0f), random_.Range(-1.0f, 1.0f)};
  } else if ((a -= shield) < 0) {
    plan_ = Plan::Shield;
    stepsLeft_ = kChargeHoldSteps;
  } else if ((a -= jump) < 0) {
    plan_ = Plan::Jump;
    stepsLeft_ = kChargeHoldSteps;
  } else {
    plan_ = Plan::Rest;
  }
}

StickInput NetComputerPlayer::Decide(const eng::Engine& engine) {
  // stepsLeft_ starts at 0, so the first call chooses a plan.
  if (--stepsLeft_ <= 0) Choose();
  const PlayerDirection* own = nullptr;
  const PlayerDirection* other = nullptr;
  for (const PlayerDirection* p : engine.FindObjectsOfType<PlayerDirection>()) {
    if (!p->IsHuman) continue;
    (p->PlayerOneOrTwo == (side_ == 1) ? own : other) = p;
  }
  if (!own || !other || !own->rb || !other->RelativeCorpsPoint) return {};
  eng::Vec2 chase = (other->RelativeCorpsPoint->position() - own->rb->position()).Normalized();
  switch (plan_) {
    case Plan::Chase:
      return Quantise(chase);
    case Plan::Wander:
      return Quantise((chase + deviation_).Normalized());
    case Plan::Shield:
      return Quantise({0, -1});
    case Plan::Jump:
      return Quantise({0, 1});
    case Plan::Rest:
      break;
  }
  return {};
}
