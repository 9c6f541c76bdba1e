#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class GameObject;
class Rigidbody;
}  // namespace eng

// A banana peel: the first fighter whose body touches it slips. Its weak-point bodies (tagged
// "pointfaible") lose their balance, get heavy drag and spin one way (an impulse of 10 a step) for
// 39 steps; then they get their balance back and the peel is gone. A second fighter touching it
// meanwhile is ignored.
class banana : public eng::Component {
 public:
  static constexpr int kHoldSteps = 40;
  static constexpr float kSpin = 500;

  bool Etat = false;  // holding a fighter
  int timeDisapear = 0;
  eng::Ref<eng::GameObject> Parentstick;  // the fighter held
  eng::Ref<eng::Rigidbody> Corps1, Corps2;
  float rotationSide = 0;

  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnStep() override;
  void OnContactEnter(const eng::Collision& hit) override;

 private:
  void Release();

  std::vector<eng::Rigidbody*> found_;          // scratch for the walk over the fighter's bodies
  std::vector<eng::Ref<eng::Rigidbody>> held_;  // every weak point held, released together
};
