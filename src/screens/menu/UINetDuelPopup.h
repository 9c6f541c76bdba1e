#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class GameObject;
class Label;
}  // namespace eng

// The menu's "Network duel" popup: host a duel on a port, or join one at an address typed in.
// The keyboard types into the box last clicked; a choice that reads well ends the menu's run, and
// the app plays the duel in the window, then comes back to the menu.
class UINetDuelPopup : public eng::Component {
 public:
  void Open();
  void Close();
  void ButtonHost();
  void ButtonJoin();

  void OnCreated() override;
  void OnFrame() override;

 private:
  enum class Box { Port, Address };
  void Select(Box box);
  void Type();
  void Show();

  eng::Ref<eng::GameObject> popup_, content_, portMarker_, addressMarker_;
  eng::Ref<eng::Label> port_, address_, status_;
  std::string portText_, addressText_;
  Box box_ = Box::Address;
  bool ringMoved_ = false;
};
