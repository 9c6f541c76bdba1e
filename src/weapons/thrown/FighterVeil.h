#pragma once
#include <vector>

namespace eng {
class GameObject;
class SpriteRenderer;
}  // namespace eng

// Fades a fighter's body and moves it to the ghost layer, where nothing of the other side touches
// it (the bow's dodge, the shuriken's ultimate). The weapon and everything it carries stay as they
// are.
class FighterVeil {
 public:
  // bodyLayer: the layer the parts go back to (fighter 1's, or fighter 2's outside two-player survival).
  void Set(eng::GameObject* fighter, bool on, float alpha, int bodyLayer);
  // Sizes the list of the fighter's drawings at creation, so using the veil in a fight allocates nothing.
  void Prepare(eng::GameObject* fighter);
  bool on() const { return on_; }

 private:
  std::vector<eng::SpriteRenderer*> sprites_;  // gathered when used
  bool on_ = false;
};
