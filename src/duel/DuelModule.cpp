/*
 * Makes the duel's components and scenes available by name. RegisterDuelComponents runs the
 * fighter's registration before adding the match's own classes, so one call covers both sets.
 * Components go into the global registry, while scenes belong to the engine passed in and have to
 * be registered for each engine that loads them.
 */
#include "duel/DuelModule.h"

#include "duel/FighterModule.h"
#include "duel/fighter/ReSkinCharacter.h"
#include "duel/fighter/WingController.h"
#include "duel/match/Effacable.h"
#include "duel/match/GameBegin.h"
#include "duel/match/GameManager.h"
#include "duel/match/GameOverClick.h"
#include "duel/match/GamePlayScene.h"
#include "duel/match/LineupScene.h"
#include "duel/match/ScreenFixed.h"
#include "duel/match/cameraDualJoystick.h"
#include "duel/match/camerafollow.h"
#include "duel/match/endgame.h"
#include "duel/match/roundGo.h"
#include "duel/match/weaponChoose.h"
#include "duel/select/MapIndex.h"
#include "duel/select/MenuClick.h"
#include "duel/select/PlayerMenu.h"
#include "duel/select/UIWeapon.h"
#include "duel/select/skin.h"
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
  r.Add<Effacable>("Effacable");
}

void RegisterDuelScenes(eng::Engine& engine) {
  // GameManager and the simulation load this scene by the same string; GameManager only logs an
  // error if no scene has that name.
  engine.RegisterScene("GamePlay", BuildGamePlayScene);
  engine.RegisterScene("lineup", BuildLineupScene);
  // Unlike the other two, this scene has no builder function and is created from a template file.
  engine.RegisterScene("Selection", [] { eng::ObjectTemplate::Instantiate("ui/Selection.json"); });
}
