#pragma once
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class GameObject;
}
class disemblr;

// A charged crystal (an overlap zone): a fighter's weapon passing through it carries away a spark
// that rides that weapon part for `chargeTime` seconds. The spark is a binding hit
// (disemblr) on that fighter's weapon layer, so while it lasts the weapon binds the other fighter
// it touches. One spark per side, made with the arena: `chargeBlue` on player 1's weapon layer,
// `chargeRed` on player 2's.
class ChargedCrystal : public eng::Component {
 public:
  eng::Ref<eng::GameObject> chargeBlue, chargeRed;
  float chargeTime = 6;  // seconds a spark lasts once it has left the crystal

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnStep() override;
  void OnTriggerEnter(const eng::Collision& hit) override;

 private:
  struct Spark {
    eng::Ref<eng::GameObject> charge;
    eng::Ref<disemblr> binding;
    eng::Ref<eng::GameObject> weapon;  // the weapon part it rides
    float left = 0;                    // seconds
  };
  void PutAway(Spark& s);

  std::array<Spark, 2> sparks_;  // player 1's, player 2's
};
