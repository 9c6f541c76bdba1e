#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class GameObject;
}

// The menu's social login: its login button logs in and fetches the country code; once the player
// has logged in (now or at an earlier start) the button gives way to a profile panel with the
// player's picture, name and flag. Made with the menu, it also brings the FacebookManager up.
class MenuProfile : public eng::Component {
 public:
  void ButtonLogin();
  void Refresh();

  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnDestroyed() override;
  void OnFrame() override;

 private:
  eng::Ref<eng::GameObject> login_, panel_;
  int listener_ = 0;
  bool pictureShown_ = false;
};
