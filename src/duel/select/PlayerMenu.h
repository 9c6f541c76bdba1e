#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class FieldReader;
class Figure;
class GameObject;
class Label;
class UiImage;
class UiRect;
}  // namespace eng
class GameManager;
class skin;

// One side of the selection screen: the preview fighter with its four skins, the side's name and
// difficulty bar, its weapon, colour and accessory as picked on the duel controller.
// Children it looks up, each name followed by the side's suffix: "Preview" (a Figure), "Lock Skin"
// (shown on a locked skin), "Name", "Difficulty" with its "Difficulty Bar", "Weapon Icon", "Colour",
// "Accessory" (carrying `skin`) and "Accessory Lock".
class PlayerMenu : public eng::Component {
 public:
  static constexpr int kSkinCount = 4;

  bool isB = true;     // player 1's side
  std::string suffix;  // ends the names of the side's objects (" B", " R"), so scripts can tell them apart
  // The preview skins, step 0 first; step 0 is the side's own colours.
  std::vector<std::string> skins;
  int skinID = 0;

  void OnChangeSkins(int direction);
  // The lock button of a locked skin: a rewarded video opens it.
  void OnUnLockSkinClick();
  // The preview skin last stored for a side ("left_skin" or "right_skin"); the side's step 0 when none.
  static std::string GetSkins(bool isB);
  bool SkinLocked() const;
  // Redraws the side from the duel controller's picks.
  void Refresh(const GameManager& gm);

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;

 private:
  void ApplySkin();

  eng::Ref<eng::Figure> preview_;
  eng::Ref<eng::GameObject> lockSkin_;
  eng::Ref<eng::Label> name_;
  eng::Ref<eng::UiRect> difficultyBar_;
  eng::Ref<eng::GameObject> difficulty_;
  eng::Ref<eng::UiImage> weaponIcon_;
  eng::Ref<eng::UiImage> colour_;
  eng::Ref<skin> accessory_;
  eng::Ref<eng::GameObject> accessoryLock_;
};
