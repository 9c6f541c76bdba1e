#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"
#include "screens/common/TypePopup.h"

namespace eng {
class GameObject;
}

// Slides or scales popups in and out on real time, so they move while the game is paused. A show
// activates the panel first; every hide ends by deactivating it. A show of a popup already shown
// does nothing, and a hide during its show turns it round from where it is, so no tap or key can
// open a popup twice or leave one half-shown.
class AnimationPopup : public eng::Singleton<AnimationPopup> {
 public:
  static constexpr float kTimeExtra = 0.1f;

  void ShowPopup(eng::GameObject& obj, TypePopup typeShow, float time = 0.25f);
  void HidePopup(eng::GameObject& obj, TypePopup typeHide, float time = 0.25f);
  // A popup over its dimmed backdrop: the backdrop comes up with the show, and goes once the hide is
  // over unless the popup was shown again meanwhile. Null or already-shown/hidden popups are left alone.
  void ShowWithBackdrop(eng::GameObject* backdrop, eng::GameObject* content);
  void HideWithBackdrop(eng::GameObject* backdrop, eng::GameObject* content);
  // Shown or coming in, and not yet going out.
  bool IsShown(const eng::GameObject& obj) const;
  // The popup shown last that is still up: keyboard focus stays inside it.
  eng::GameObject* TopPopup() const;

 private:
  void Forget(const eng::GameObject& obj);
  std::vector<eng::Ref<eng::GameObject>> shown_;
};
