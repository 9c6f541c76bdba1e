#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"
#include "weapons/CarryRoom.h"

namespace eng {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace eng

// One of the portal gun's pair. A fighter's part entering it while its partner is out carries the
// whole fighter to the partner, keeping its velocity: for 10 steps the fighter cannot turn or
// touch anything, then it is solid and free again (frozen if the round has ended). Both portals
// refuse entries for 50 steps after a carry. A portal lives timeToDesactive steps, longer while
// carrying. The fighter comes out beside the exit where the carry leaves it clear of the arena's
// solid pieces and inside the round's walls and roof; an exit inside a wall, out of that area or
// with no room nearby lets the fighter pass instead.
class Portal : public eng::Component {
 public:
  static constexpr int kCarrySteps = 10, kEntryLock = 50;

  // A carry walks the fighter's bodies mid-fight: its lists get their room when the weapon is built.
  Portal();

  eng::Ref<Portal> AutrePortal;
  eng::Ref<eng::GameObject> ParentStick;  // the fighter being carried
  eng::Vec2 DistanceToTeleport;
  int TimeRecup = 0;  // entry lock
  int time = 0;       // steps since activation
  int timeToDesactive = 250;
  int TimeUndoRotation = 0;  // carry countdown
  std::string PowerAbility1;

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnStep() override;
  void OnTriggerEnter(const eng::Collision& hit) override;

  bool carrying() const { return TimeUndoRotation > 0; }

 private:
  bool Moves(const eng::GameObject& o) const;
  bool FindExit(eng::Vec2& shift);
  bool Clear(eng::Vec2 shift) const;
  void Carry(eng::GameObject& fighter, eng::Vec2 shift);
  void EndCarry();
  std::vector<eng::Collider*> colliders_;
  std::vector<eng::Rigidbody*> bodies_;
  std::vector<eng::Ref<eng::Collider>> disabled_;
  CarryRoom room_;
  eng::Ref<eng::GameObject> endMessage_;
  eng::Vec2 exit_;
  float radius_ = 0;  // of the portal's own circle
};
