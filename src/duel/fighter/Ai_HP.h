#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class FieldReader;
class GameObject;
class Rigidbody;
}  // namespace eng
class PlayerDirection;
class barre;

// The one-hit enemy of the older survival arena: a weapon kills it and scores a point; touching
// the player costs the player 0.15 health and kills it too. Each respawn makes it faster.
class Ai_HP : public eng::Component {
 public:
  eng::Ref<PlayerDirection> MouvementAi;
  eng::Ref<eng::GameObject> yeuxNormal, yeuxMort;
  eng::Ref<barre> JoueurVIe;  // player 1's bar
  float angleRot = 0;

  bool HasTouch = false;
  eng::Ref<eng::Rigidbody> rb;
  int time = 3;

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnStep() override;
  void OnContactEnter(const eng::Collision& hit) override;
  void OnTriggerEnter(const eng::Collision& hit) override;

 private:
  void Face();
  void Touched(const eng::GameObject& other);
  void Kill();
};
