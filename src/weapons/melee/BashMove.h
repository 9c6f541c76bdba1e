#pragma once
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"

namespace eng {
class GameObject;
class Rigidbody;
class Transform;
}  // namespace eng

// What the bash weapons share: while their cooldown is above 150 the fighter's arm, forearm and
// torso (and the shield) stop turning, so the blow carries the whole body; once yoyoPower has run
// out they turn freely again. Some also grow by 1.7 for the first 80 steps.
class BashMove {
 public:
  static constexpr int kCooldown = 200;
  static constexpr int kBashUntil = 150;  // the freeze lasts while Cooldown is above this
  static constexpr int kShrinkAt = 120;
  static constexpr int kYoyoPower = 30;
  static constexpr float kGrowth = 1.7f;

  void Hold(eng::GameObject* part);
  void Step(int cooldown, int yoyoPower);
  // Growing twice before shrinking would leave the weapon large for good.
  void Grow(eng::Transform& weapon);
  void Shrink(eng::Transform& weapon);
  bool frozen() const { return frozen_; }
  bool grown() const { return grown_; }

 private:
  void Freeze(bool on);

  eng::Ref<eng::Rigidbody> parts_[4];
  int count_ = 0;
  bool frozen_ = false;
  bool grown_ = false;
};
