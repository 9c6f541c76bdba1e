#pragma once
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class barre;

// Damage an arena object deals to whichever fighter touches it (a beam, a blast, a meteor): each
// fighter's bar loses `DAMAGE`, less on limbs, at most once per `lockSteps` steps per fighter.
class HazardDamage : public eng::Component {
 public:
  float DAMAGE = 0.1f;  // per scoring touch; a full bar is 1
  int lockSteps = 25;   // steps before the same fighter can be hurt again
  int hitsDealt = 0;    // scoring touches of fighters since creation

  void Load(eng::FieldReader& fields) override;
  void OnFirstFrame() override;
  void OnActivated() override;
  void OnStep() override;
  void OnContactEnter(const eng::Collision& hit) override;
  void OnTriggerEnter(const eng::Collision& hit) override;

 private:
  void Hurt(const eng::Collision& hit);

  std::array<eng::Ref<barre>, 2> bars_;  // player 1's, player 2's
  std::array<int, 2> lock_{};
};
