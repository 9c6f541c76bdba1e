#include "duel/DuelModule.h"

#include "duel/FighterModule.h"
#include "duel/GameBegin.h"
#include "duel/GameManager.h"
#include "duel/GameOverClick.h"
#include "duel/GamePlayScene.h"
#include "duel/LineupScene.h"
#include "duel/ReSkinCharacter.h"
#include "duel/ScreenFixed.h"
#include "duel/WingController.h"
#include "duel/cameraDualJoystick.h"
#include "duel/camerafollow.h"
#include "duel/endgame.h"
#include "duel/roundGo.h"
#include "duel/select/MapIndex.h"
#include "duel/select/MenuClick.h"
#include "duel/select/PlayerMenu.h"
#include "duel/select/UIWeapon.h"
#include "duel/select/skin.h"
#include "duel/weaponChoose.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/ObjectTemplate.h"

void RegisterDuelComponents() {
  RegisterFighterComponents();
  auto& r = eng::ComponentRegistry::Global();
  r.Add<GameManager>("GameManager");
  r.Add<GameBegin>("GameBegin");
  r.Add<endgame>("endgame");
  r.Add<roundGo>("roundGo");
  r.Add<GameOverClick>("GameOverClick");
  r.Add<weaponChoose>("weaponChoose");
  r.Add<ReSkinCharacter>("ReSkinCharacter");
  r.Add<WingController>("WingController");
  r.Add<cameraDualJoystick>("cameraDualJoystick");
  r.Add<camerafollow>("camerafollow");
  r.Add<ScreenFixed>("ScreenFixed");
  r.Add<MenuClick>("MenuClick");
  r.Add<PlayerMenu>("PlayerMenu");
  r.Add<UIWeapon>("UIWeapon");
  r.Add<MapIndex>("MapIndex");
  r.Add<skin>("skin");
}

void RegisterDuelScenes(eng::Engine& engine) {
  engine.RegisterScene("GamePlay", BuildGamePlayScene);
  engine.RegisterScene("lineup", BuildLineupScene);
  engine.RegisterScene("Selection", [] { eng::ObjectTemplate::Instantiate("ui/Selection.json"); });
}
