#pragma once
#include "platform/core/Component.h"

// The legacy end-of-game button: a click on the button of its object reloads the round's scene.
class GameOverClick : public eng::Component {
 public:
  void OnClick();
  // Kept for the old revival flow; there is nothing to revive here.
  void OnRevival() {}

  void OnCreated() override;
};
