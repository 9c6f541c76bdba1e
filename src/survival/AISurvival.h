#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"

namespace eng {
class FieldReader;
class Rigidbody;
}  // namespace eng

enum class LevelEnemySurvival { HP1, HP2, HP3, HP4, HP5, HP6, HP7, HP8, HP_Boss1, HP_Boss2 };

// A survival enemy, on its root: its toughness and its chase. While up it runs at the nearest
// living player within its sight and hops now and then, its torso held upright; felled it goes limp.
class AISurvival : public eng::Component {
 public:
  // Template values.
  LevelEnemySurvival level = LevelEnemySurvival::HP1;
  float speed = 4;                // top running speed, units per second
  float push = 0.1f;              // share of the missing speed gained each step, 0 to 1
  int hopSteps = 90;              // steps between hops
  float hopImpulse = 8;           // upward speed of a hop
  float sight = 1000;             // chases only a player this near; farther ones it leaves alone
  eng::Ref<eng::Rigidbody> body;  // the torso that runs

  // State.
  int HP_Enemy_Survival = 1;
  bool AiPause = false;  // frozen in place: the player is down
  bool up = true;

  void ResetHP();
  // Back upright and still at `at` (the torso's spot), all parts in their template pose.
  void Place(eng::Vec2 at);
  // The enemy goes limp; it stops chasing and biting.
  void Fall();
  void SetPause(bool pause);

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnStep() override;

 private:
  eng::Rigidbody* Chased() const;

  struct Part {
    eng::Ref<eng::Rigidbody> body;
    eng::Vec2 offset;  // from the torso, in the template
  };
  std::vector<Part> parts_;
  int hopIn_ = 0;
  float fallY_ = -1e9f;
  int stuckSteps_ = 0;
  float closest_ = 1e9f;  // nearest it came to its target lately
  eng::Ref<eng::Rigidbody> corps_, corpsD_;
  bool lookedUp_ = false;
};
