#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class FieldReader;
class GameObject;
class Rigidbody;
}  // namespace eng
class GameManager;

// A fall-out zone: the first fighter part to enter it ends the round for the other side. Every
// zone's collider is disabled by the first end so a fighter falling through several reports once.
class endgame : public eng::Component {
 public:
  eng::Ref<GameManager> GameManag;
  eng::Ref<eng::GameObject> EndMessage;
  eng::Ref<eng::GameObject> RightJoy, LeftJoy;    // "Right Joystick", "Left Joystick"
  eng::Ref<eng::Rigidbody> rbjoueur1, rbjoueur2;  // the heads "Tete" and "Tete (3)"
  bool STOP = false;
  int timeToReset = 1;
  bool Bomb = false;  // also reacts, as a trigger, to ghost-layer parts

  // Ends the round; true for a player 1 win. Ignored once this zone has ended one.
  void EndRound(bool player1Wins);
  // The answer to the rate prompt: remembered; "no" shows the joysticks again.
  void checkTouch(bool btYes);
  // Disables the collider of every fall-out zone in the scene (also used by the health bars).
  static void DisableAllZones();

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnStep() override;
  void OnContactEnter(const eng::Collision& c) override;
  void OnTriggerEnter(const eng::Collision& c) override;

 private:
  void Enter(const eng::GameObject& other, bool asTrigger);
};
