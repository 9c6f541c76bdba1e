#pragma once
#include <string>

#include "weapons/special/LaserWeapon.h"

namespace eng {
class SpriteRenderer;
}

// The guitar (entry 13): a laser, an up-blast or a burst of notes, drawn anew after each use; the
// symbol on the neck shows the next power's colour while the move is ready.
class Guitarre : public LaserWeapon {
 public:
  enum PowerKind { kLaser, kUpBlast, kNotes };
  static constexpr int kCooldown = 150;

  eng::Ref<eng::GameObject> UpSouffle, RandomAttackNote;
  eng::Ref<eng::SpriteRenderer> symboleUlt;
  std::string PowerAbilityATTACK, PowerAbilityMONTE, PowerAbilitySTAGNE;

  Guitarre() : LaserWeapon(3) {}
  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnStep() override;

  static eng::Color PowerColor(int power);

 protected:
  void PowerMove() override;
};
