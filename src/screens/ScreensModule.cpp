/*
 * Connects the game's screens to the engine. One function registers their component types by name;
 * the other creates a single services object and registers a builder for each of three scenes. The
 * builders instantiate JSON templates, and the menu's builder also hangs further screens under the
 * menu it has just made.
 */
#include "screens/ScreensModule.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/ui/Canvas.h"
#include "screens/common/BackkeyManager.h"
#include "screens/common/EffectCoin.h"
#include "screens/common/EffectUpScore.h"
#include "screens/common/FocusNavigator.h"
#include "screens/common/LocalizedText.h"
#include "screens/common/ResourceManager.h"
#include "screens/common/ScreenNames.h"
#include "screens/common/Shining.h"
#include "screens/common/TransisionScene.h"
#include "screens/common/transitionInScene.h"
#include "screens/gameplay/UIGamePlayManager.h"
#include "screens/gameplay/UISurvivalRound.h"
#include "screens/menu/UIMenuManager.h"
#include "screens/menu/UINetDuelPopup.h"
#include "screens/ranking/HighScoreBoard.h"
#include "screens/ranking/HighScoreItem.h"
#include "screens/ranking/MenuProfile.h"
#include "screens/ranking/UIRankingItem.h"
#include "screens/ranking/UIRankingManager.h"
#include "screens/splash/Splash.h"
#include "screens/splash/TextLoading.h"
#include "screens/story/UIStoryManager.h"

void RegisterScreensComponents() {
  auto& r = eng::ComponentRegistry::Global();
  // The key is a string given separately from the type, so renaming a class leaves its key alone
  // unless the string is edited too. BackkeyManager and FocusNavigator have no entry here because
  // InstallScreens adds them directly.
  r.Add<ResourceManager>("ResourceManager");
  r.Add<LocalizedText>("LocalizedText");
  r.Add<EffectUpScore>("EffectUpScore");
  r.Add<EffectCoin>("EffectCoin");
  r.Add<TransisionScene>("TransisionScene");
  r.Add<transitionInScene>("transitionInScene");
  r.Add<Shining>("Shining");
  r.Add<Splash>("Splash");
  r.Add<TextLoading>("TextLoading");
  r.Add<UIMenuManager>("UIMenuManager");
  r.Add<UIGamePlayManager>("UIGamePlayManager");
  r.Add<UISurvivalRound>("UISurvivalRound");
  r.Add<UIStoryManager>("UIStoryManager");
  r.Add<UIRankingManager>("UIRankingManager");
  r.Add<UINetDuelPopup>("UINetDuelPopup");
  r.Add<UIRankingItem>("UIRankingItem");
  r.Add<HighScoreBoard>("HighScoreBoard");
  r.Add<HighScoreItem>("HighScoreItem");
  r.Add<MenuProfile>("MenuProfile");
}

void InstallScreens(eng::Engine& engine) {
  eng::GameObject* services = engine.CreateObject("Screen Services");
  // The services are created once here and no scene builder makes them again, so they have to
  // outlive scene changes.
  services->DontDestroyOnLoad();
  services->AddComponent<ResourceManager>();
  services->AddComponent<BackkeyManager>();
  // The focus ring draws over every screen but under house ads and toasts.
  services->AddComponent<eng::Canvas>()->overlayOrder = 900;
  services->AddComponent<FocusNavigator>();

  // Only the builder is handed over here; the template is instantiated when the engine calls it.
  // The builders capture nothing, so they do not depend on this function's locals.
  engine.RegisterScene(scenes::kSplash, [] { eng::ObjectTemplate::Instantiate("ui/Splash.json"); });
  engine.RegisterScene(scenes::kMenu, [] {
    eng::GameObject* menu = eng::ObjectTemplate::Instantiate("ui/Menu1.json");
    // The collection screen with the fighter previews, then the reward popups, all under the menu's
    // own popups and flying pieces.
    eng::GameObject* safeArea = menu->FindChild("Safe Area");
    // The parent is found by name, so the menu template needs a child called "Safe Area". Paths
    // are instantiated in list order, the collection first and the duel popup last.
    for (const char* popup : {"ui/Collection.json", "ui/SlotMachine.json", "ui/FreeChest.json", "ui/Login7Day.json",
                              "ui/Ranking.json", "ui/NetDuel.json"})
      eng::ObjectTemplate::Instantiate(popup, safeArea);
  });
  engine.RegisterScene(scenes::kStory, [] { eng::ObjectTemplate::Instantiate("ui/StoryMode.json"); });
}
