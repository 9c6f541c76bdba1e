#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class GameObject;
}

// A follower: each step it closes `speed` x 0.02 of its distance to the followed object, kept
// `delay` units above it. It follows player 1's head ("Tete"), or player 2's ("Tete (3)") with
// `Player1` set; with `prefDev` it keeps the object the scene names.
class suiveur : public eng::Component {
 public:
  eng::Ref<eng::GameObject> Joueur;
  float xpos = 0, ypos = 0;  // the last step's speeds
  float delay = 0;           // height kept above the followed object
  float speed = 1;           // gain per second
  bool Player1 = false;
  bool prefDev = false;

  void Load(eng::FieldReader& fields) override;
  void OnFirstFrame() override;
  void OnStep() override;
};
