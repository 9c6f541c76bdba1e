#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class FieldReader;
class GameObject;
}  // namespace eng
class AISurvival;

// A survival enemy's body part: a player's weapon fells the enemy, the enemy's touch bites the
// players, and a felled enemy leaves the wave 25 steps after it fell.
class skinad : public eng::Component {
 public:
  // Template values.
  float BonusScore = 0;  // score for felling this enemy, on top of 1

  // State.
  int layer = 11;
  int invincib = -1;   // tangle counter, steps
  int Desactive = -5;  // steps until a felled enemy is removed; -5 idle
  eng::Ref<AISurvival> AIParent;

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnActivated() override;
  void OnStep() override;
  void OnContactEnter(const eng::Collision& hit) override;

 private:
  void SetPartLayer(int layer);
  void WeaponHit();
  void Bite(const eng::GameObject& other);

  std::vector<eng::Ref<eng::GameObject>> riders_;
};
