#pragma once
#include "platform/core/Singleton.h"
#include "screens/common/CurrentPopup.h"

// The back key (Escape, a pad's B or Back, a phone's back button) acts on the one back-key state
// that the screens set as they open and close their popups.
class BackkeyManager : public eng::Singleton<BackkeyManager> {
 public:
  CurrentPopup currentPopup = CurrentPopup::Menu;
  bool isClickButtonEndGame = false;  // a button of the end-of-match panel was pressed

  void ChangeCurrentPopup(CurrentPopup popup) { currentPopup = popup; }
  // What the back key does in the current state.
  void OnBackKey();

  void OnFrame() override;
};
