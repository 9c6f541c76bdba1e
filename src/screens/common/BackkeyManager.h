#pragma once
#include <functional>
#include <map>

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
  // A popup that lives outside the menu closes itself: its closer answers false once its screen is
  // gone, and the state then falls back to what the key does without it.
  void SetCloser(CurrentPopup popup, std::function<bool()> close) { closers_[popup] = std::move(close); }

  void OnFrame() override;

 private:
  std::map<CurrentPopup, std::function<bool()>> closers_;
};
