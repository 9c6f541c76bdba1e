#pragma once
#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"

namespace eng {
class Button;
class GameObject;
class Panel;
}  // namespace eng

// Keyboard and gamepad reach every button: arrow keys, the d-pad and the left stick move a visible
// focus ring to the nearest button that way, Enter, Space or pad A presses it. The focus stays
// inside the popup shown last; a touch or click hides the ring until the next key. During play the
// arrows steer the fighter, so in the match scene the focus only works while a popup is up.
// Lives on the persistent canvas it draws its ring on.
class FocusNavigator : public eng::Component {
 public:
  static constexpr float kStickThreshold = 0.6f;

  void OnCreated() override;
  void OnFrame() override;

  eng::Button* focused() const { return focused_.get(); }
  // Moves the focus one step; dir is a unit direction in screen pixels (y down). False when there is
  // no button that way.
  bool Move(eng::Vec2 dir);
  void PressFocused();

 private:
  bool Navigable() const;
  void Collect();
  void PlaceRing();

  std::vector<eng::Button*> candidates_;  // reused every frame, so an idle screen allocates nothing
  eng::Ref<eng::Button> focused_;
  eng::Ref<eng::GameObject> ring_;
  std::array<eng::Ref<eng::Panel>, 4> edges_;
  bool visible_ = false;
  bool stickHeld_ = false;
};
