#pragma once
#include <string>

#include "platform/core/Color.h"
#include "weapons/WeaponBehaviour.h"

// What the weapons holding one of several powers share: the power drawn at random (anew after
// each use), the common step up to the firing gate, their extra sounds, and placing a power
// object along the weapon.
class RandomPower : public WeaponBehaviour {
 public:
  int StatePower = 0;  // the power the next move uses

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void DoAttack() override;

  int powerCount() const { return powerCount_; }

 protected:
  explicit RandomPower(int powerCount) : powerCount_(powerCount) {}

  void DrawPower();
  // Counters, steering, aim and the release gesture; true when the move is due now.
  bool StepSkeleton();
  virtual void PowerMove() = 0;

  // Degrees of the weapon's own line (grip to tip), on either side of the mirror.
  float Heading() const;
  eng::Vec2 Origin() const;
  eng::Vec2 Ahead() const { return eng::Vec2{1, 0}.Rotated(Heading()); }
  // Places a power object at the weapon, turned `turn` degrees from its line, with an impulse
  // given in the weapon's frame (x along the weapon).
  void Place(eng::GameObject* object, float turn = 0, eng::Vec2 relativeImpulse = {}) const;
  void Play(const std::string& clip, float volume = 1) const;
  static void Show(eng::GameObject* object, bool shown);

 private:
  int powerCount_;
};
