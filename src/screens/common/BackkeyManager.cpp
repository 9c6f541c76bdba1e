#include "screens/common/BackkeyManager.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "screens/gameplay/UIGamePlayManager.h"
#include "screens/menu/UIMenuManager.h"
#include "screens/story/UIStoryManager.h"

void BackkeyManager::OnFrame() {
  eng::Input* in = eng::Input::Get();
  if (!in) return;
  bool back = in->BackPressed();
  for (int pad = 0; pad < in->GamepadCount() && !back; ++pad)
    back = in->GamepadButtonPressed(pad, "b") || in->GamepadButtonPressed(pad, "back");
  if (!back) return;
  // Over a full-screen ad the key is the ad's: it closes the ad and nothing behind it.
  eng::GameObject* ad = engine().Find("House Ad");
  if (!(ad && ad->activeInHierarchy())) OnBackKey();
}

void BackkeyManager::OnBackKey() {
  eng::Engine& e = engine();
  auto* menu = e.FindObjectOfType<UIMenuManager>();
  auto* game = e.FindObjectOfType<UIGamePlayManager>();
  if (auto closer = closers_.find(currentPopup); closer != closers_.end() && closer->second && closer->second()) return;
  switch (currentPopup) {
    case CurrentPopup::MenuSetting:
      if (menu) menu->ButtonCloseSetting();
      currentPopup = CurrentPopup::Menu;
      break;
    case CurrentPopup::MenuStoryMode:
      // Over the reward popup the key collects the reward; otherwise it leaves the story map.
      if (auto* story = e.FindObjectOfType<UIStoryManager>(); story && story->rewardShown()) {
        story->ClosePopupReward();
        break;
      } else if (story) {
        story->ButtonCloseStoryMode();
      }
      currentPopup = CurrentPopup::Menu;
      break;
    // The collection screen, its two-player set-up and survival placement close through their
    // closers; without the screen the key falls back to the menu.
    case CurrentPopup::MenuInfo:
    case CurrentPopup::MenuSurvivalMode:
    case CurrentPopup::Menu2PlayerMode:
    case CurrentPopup::MenuPopup7Day:
      currentPopup = CurrentPopup::Menu;
      break;
    case CurrentPopup::MenuStartReward:
      if (menu) menu->ClosePanelFistGift();
      currentPopup = CurrentPopup::Menu;
      break;
    case CurrentPopup::Ingame:
      if (game) game->ButtonPause();
      currentPopup = CurrentPopup::IngamePause;
      break;
    case CurrentPopup::IngamePause:
      if (game) game->ButtonResum();
      currentPopup = CurrentPopup::Ingame;
      break;
    case CurrentPopup::IngameWinLose:
      if (!isClickButtonEndGame) {
        if (game) game->ButtonHome();
        currentPopup = CurrentPopup::Menu;
      }
      break;
    case CurrentPopup::SurvivalRevival:
      if (game) game->ButtonNoThank();
      currentPopup = CurrentPopup::IngameWinLose;
      break;
    default:
      break;
  }
}
