#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"
#include "weapons/pets/TypePet.h"

namespace eng {
class GameObject;
class Rigidbody;
}  // namespace eng

// A fighter's pet: it flies to its owner, hovers from one side of it to the other, and every
// interval of its type (the first time 3 s after the loadout starts it) attacks the opponent with
// its own shots. The shots are made once with the pet and reused.
class PetMove : public eng::Component {
 public:
  TypePet typePet = TypePet::Drone3;
  std::string animationName;
  bool isPlayer = true;                          // the pet of player 1
  eng::Ref<eng::Rigidbody> posTarget, posEnemy;  // the owner's and the opponent's torso; found when unset
  std::vector<eng::Ref<eng::GameObject>> bulletDrone3, bulletUlong;
  eng::Ref<eng::GameObject> bulletDrone4, bulletPuer, bulletChyaotze, bulletKaron;
  std::array<float, 6> timeAtt{16, 14, 12, 10, 8, 15};  // seconds, in type order
  float speedMove = 2, speedMoveFree = 1;
  bool checkMoveFree = false, moveFree = false;
  eng::Vec2 posEnd, dirMove;

  static constexpr float kFirstAttack = 3;

  // From the loadout: the pet's animation state and type; starts the attacks.
  void CallStart(const std::string& anim, int typeP);
  void Attack();
  int attacks() const { return attacks_; }

  void Load(eng::FieldReader& fields) override;
  void OnFrame() override;

 private:
  void Wire();
  void PickHoverPoint(eng::Vec2 owner);
  bool Survival() const;

  int attackTimer_ = -1;
  int attacks_ = 0;
  bool wired_ = false;
};
