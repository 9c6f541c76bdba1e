#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class FieldReader;
class GameObject;
class SpriteRenderer;
}  // namespace eng
class GameManager;
class Joystick;

// Faces both heads and pets each frame: player 1's by its left stick, else toward the opponent;
// player 2's toward player 1 (outside survival). Sits on player 1's head; finds player 2 by name.
class HeadDirection : public eng::Component {
 public:
  eng::Ref<Joystick> leftJoystick;                 // "Left Joystick" when left out
  eng::Ref<eng::SpriteRenderer> head1, head2;      // the head sprites
  eng::Ref<eng::GameObject> petPivot1, petPivot2;  // the pets' pivots
  eng::Ref<eng::GameObject> player1, player2;      // positions compared: the torsos
  eng::Ref<GameManager> gameManager;

  void Load(eng::FieldReader& fields) override;
  void OnFirstFrame() override;
  void OnFrame() override;
};
