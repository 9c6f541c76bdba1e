#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"
#include "weapons/CarryRoom.h"
#include "weapons/FighterCarry.h"

// The wand's teleport marker: 34 steps after the throw it carries its holder to just past where
// it flew (a tenth of the torso-to-marker distance beyond it), or as far that way as it finds open
// space inside the round; the holder is intangible for those two steps and leaves with the
// marker's exit velocity. Pieces with a lifetime of their own (DestroyInTime) stay where they are
// and stay solid.
class teleport : public eng::Component {
 public:
  static constexpr int kVanishAt = 33, kCarryAt = 34, kLandAt = 35;

  // The marker is built asleep and wakes at its first throw: its lists get their room at the build.
  teleport() { bodies_.reserve(64); }

  eng::Ref<eng::Rigidbody> Corps;           // the holder's torso
  eng::Ref<eng::GameObject> PointToChange;  // the holder's root
  eng::Vec2 DistanceToTeleport;
  float xVeloce = 0, yVeloce = 0;
  int time = 0;

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnStep() override;

 private:
  bool Carried(const eng::GameObject& o) const;
  eng::Vec2 Reach(eng::Vec2 offset);
  FighterCarry carry_;
  CarryRoom room_;
  std::vector<eng::Rigidbody*> bodies_;
};
