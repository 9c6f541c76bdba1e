#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class GameObject;
}
class barre;

// What every pet's shot shares: whose it is, the opponent's body it reacts to (player 1's pet
// hits layer 11, player 2's layer 8, never its owner), its explosion and the opponent's bar.
class BulletPet : public eng::Component {
 public:
  bool isPlayer = true;                 // the shot of player 1's pet
  eng::Ref<eng::GameObject> explosion;  // shown where the shot lands
  eng::Ref<barre> hpBar;                // the opponent's bar; set by the pet
  float damage = 0;                     // taken from the opponent on a hit

  void Load(eng::FieldReader& fields) override;

 protected:
  bool IsEnemy(const eng::Collision& hit) const;
  // Explosion at the shot, the damage, and the shot put away.
  void Land();
};
