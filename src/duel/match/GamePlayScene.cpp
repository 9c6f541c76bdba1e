/*
 * Assembles a playable round from separately instantiated templates and then sets the references
 * between them. The fighters come first, then their health bars and loadouts, then the HUD and
 * finally the in-match screen, so that each step finds the objects it links. Parts are looked up
 * by object name, and a part that is not found leaves its links null or unset. The one value kept
 * from one build to the next is the flag that hands player 1 to the computer.
 */
#include "duel/match/GamePlayScene.h"

#include "duel/controls/LeftJoystick.h"
#include "duel/controls/RightJoystick.h"
#include "duel/fighter/PlayerDirection.h"
#include "duel/fighter/barre.h"
#include "duel/match/GameBegin.h"
#include "duel/match/GameManager.h"
#include "duel/match/ScreenFixed.h"
#include "duel/match/cameraDualJoystick.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "session/Manager.h"
#include "weapons/WeaponLayers.h"

namespace {

// The fighters stand 16.9 units apart, the camera's base distance, on the arena's ground at y = 0.
constexpr eng::Vec2 kSpawn1{-8.45f, 0}, kSpawn2{8.45f, 0};
// Health bars, in the camera's frame at its base size: top left and top right of the view.
constexpr eng::Vec2 kBar1{-12.5f, 9.6f}, kBar2{4.5f, 9.6f};

// Read while a round is being built, so a change leaves a standing round as it is.
bool computerPlayer1 = false;

eng::GameObject* Named(eng::GameObject* root, const char* name) {
  return root ? root->FindDescendant(name) : nullptr;
}

// A null root, an unknown name and an absent component all end in null, so callers need a single
// check.
template <typename T>
T* On(eng::GameObject* root, const char* name) {
  eng::GameObject* o = Named(root, name);
  return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace

void SetComputerPlayer1(bool on) {
  computerPlayer1 = on;
}

void BuildGamePlayScene() {
  eng::Engine& engine = eng::Engine::Get();
  if (auto* world = eng::PhysicsWorld::Get()) {
    // A fighter's own parts pass through each other; its weapon passes through its body.
    world->SetLayerCollision(8, 8, false);
    world->SetLayerCollision(11, 11, false);
    WeaponLayers::Apply(*world);
  }
  Manager::Instance();
  GameManager::Ensure();

  // Lives until the function returns, so its scope spans all the objects created below.
  eng::Engine::BuildBatch batch(engine);
  eng::GameObject* scene = eng::ObjectTemplate::Instantiate("arenas/GamePlay.json");
  eng::GameObject* perso = eng::ObjectTemplate::Instantiate("fighters/Perso.json", kSpawn1);
  eng::GameObject* perso2 = eng::ObjectTemplate::Instantiate("fighters/Perso 2.json", kSpawn2);
  eng::GameObject* camera = Named(scene, "Main Camera");

  eng::GameObject* bars = engine.CreateObject("Health Bars", camera);
  bars->AddComponent<ScreenFixed>();
  eng::GameObject* bar1 = eng::ObjectTemplate::Instantiate("fighters/HealthBar.json", bars);
  eng::GameObject* bar2 = eng::ObjectTemplate::Instantiate("fighters/HealthBar.json", bars);
  // These are local positions under the bars' root, which hangs from the camera, so they are
  // offsets in the view and not places in the arena.
  bar1->transform().SetLocalPosition(kBar1);
  bar2->transform().SetLocalPosition(kBar2);
  barre* hp1 = bar1->GetComponentInChildren<barre>(true);
  barre* hp2 = bar2->GetComponentInChildren<barre>(true);
  // player 2's bar carries playerOne: its death is a win for player 1.
  if (hp1 && hp2) {
    // The two bars refer to each other, so they are linked as a pair or not at all.
    hp1->playerOne = false;
    hp2->playerOne = true;
    hp1->AutreJoueurVie = hp2;
    hp2->AutreJoueurVie = hp1;
  }

  eng::GameObject* corps = Named(perso, "Corps");
  eng::GameObject* corpsD = Named(perso2, "Corps d");
  eng::ObjectTemplate::Instantiate("arenas/Loadout Perso.json", corps);
  eng::ObjectTemplate::Instantiate("arenas/Loadout Perso 2.json", corpsD);

  // The camera gets the torsos and not the fighters' root objects, which stay where they were
  // spawned unless something moves them.
  if (auto* cam = camera ? camera->GetComponent<cameraDualJoystick>() : nullptr) {
    cam->Joueur = corps;
    cam->Joueur2 = corpsD;
    cam->player = corps;
    cam->enemy = corpsD;
  }
  if (auto* round = On<GameBegin>(scene, "Round")) {
    round->rbjoueur1 = corps ? corps->GetComponent<eng::Rigidbody>() : nullptr;
    round->rbjoueur2 = corpsD ? corpsD->GetComponent<eng::Rigidbody>() : nullptr;
    round->Player1 = perso;
    round->Player2 = perso2;
    round->BarreGauche = bar1;
    round->BarreDroite = bar2;
  }

  eng::GameObject* hud = eng::ObjectTemplate::Instantiate("arenas/Hud.json");
  // The in-match screen comes last: it equips the weapons when it is created, after the fighters are.
  eng::ObjectTemplate::Instantiate("ui/GamePlay.json");
  // The score plates belong to the HUD, which did not exist when the round was first wired, hence
  // this second lookup.
  if (auto* round = On<GameBegin>(scene, "Round")) {
    round->ScoreGauche = Named(hud, "ScoreGauche Plate");
    round->ScoreDroite = Named(hud, "ScoreDroite Plate");
  }
  auto* left = On<LeftJoystick>(hud, "Left Joystick");
  auto* right = On<RightJoystick>(hud, "Right Joystick");
  PlayerDirection* p1 = On<PlayerDirection>(perso, "bout");
  PlayerDirection* p2 = On<PlayerDirection>(perso2, "bout2");
  // Both fighters are handed the same two sticks; a fighter that was not found is skipped.
  for (PlayerDirection* p : {p1, p2}) {
    if (!p) continue;
    p->leftJoystick = left;
    p->rightJoystick = right;
  }
  if (p1 && computerPlayer1) {
    p1->AiMaster = true;
    p1->target = corpsD;
  }
  if (p1) {
    p1->attackButton = On<eng::Button>(hud, "Attack Button");
    p1->jumpButton = On<eng::Button>(hud, "Jump Button");
    p1->attackFill = On<eng::UiImage>(hud, "Attack Button Fill");
    // The listeners hold a Ref and test it on each click, so a click that comes once the fighter
    // is gone does nothing.
    eng::Ref<PlayerDirection> player = p1;
    if (p1->attackButton)
      p1->attackButton->AddListener([player] {
        if (player) player->Attack();
      });
    if (p1->jumpButton)
      p1->jumpButton->AddListener([player] {
        if (player) player->Jump();
      });
  }
}
