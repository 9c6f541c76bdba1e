/*
 * Holds the match options across scenes and turns clicks on scene objects into changes of those
 * options or into scene switches. OnFrame finds the collider under a new touch and OnTouched picks
 * the operation from the object's name or tag. Selection changes raise ResetMenuScreen, while a
 * match start goes through OnGoClick, which arms a timer that OnStep counts down before loading
 * the scene. SwitchPending guards the mode changes, so the options a pending match was started
 * with are not swapped halfway. GameBegin reads the resulting fields when the round's scene is
 * created.
 */
#include "duel/match/GameManager.h"

#include <spawn.h>

#include <algorithm>
#include <cctype>

#include "duel/select/skin.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/EventSystem.h"

// POSIX leaves this declaration to the program. OpenStorePage passes it on so that the opener
// inherits this process's environment, such as its display settings.
extern char** environ;

namespace {
constexpr const char* kGamePlay = "GamePlay";
// Scene-transition animation objects carry this tag.
constexpr const char* kTransitionTag = "transition";
// The switch happens 38 steps after the click: counted down from 40, loaded when it was 2.
constexpr int kSwitchSteps = 40;

// n + by wrapped into 0 .. count - 1.
int Cycle(int n, int by, int count) {
  // In C++ the remainder of a negative number is negative or zero, hence the added count and
  // second remainder. Stepping back from 0 with count 32 gives -1, then 31; stepping on from 31
  // gives 0. The count must be positive.
  return ((n + by) % count + count) % count;
}

// An unknown scene is logged and the current one stays.
void LoadIfRegistered(eng::Engine& engine, const char* scene) {
  if (engine.HasScene(scene))
    engine.LoadScene(scene);
  else
    eng::Log::Error("GameManager: no scene named '{}' to switch to", scene);
}
}  // namespace

// The order is the meaning of player1Skin and player2Skin, so moving a row changes the colour
// behind an index. Keep the number of rows equal to kColourCount: too few still compiles and
// leaves default-made colours at the end.
const std::array<eng::Color, GameManager::kColourCount> GameManager::kColours{{
    {1, 1, 1, 1},
    {0.8f, 0.8f, 0.8f, 1},
    {0.1f, 0.2f, 0.5f, 1},
    {0.4f, 0, 0, 1},
    {0, 1, 1, 1},
    {1, 0.7f, 0, 1},
    {0, 0, 0, 1},
    {1, 1, 0, 1},
    {0.5f, 1, 0.5f, 1},
    {1, 0.7f, 1, 1},
    {1, 0, 0, 1},
    {0, 1, 0, 1},
    {0, 0, 1, 1},
    {0.5f, 0, 0.5f, 1},
    {1, 0, 1, 1},
}};

// Returns `instance`, not the component just added, so it relies on OnCreated having registered
// the new one by then.
GameManager* GameManager::Ensure() {
  if (!instance) eng::Engine::Get().CreateObject("GameManager")->AddComponent<GameManager>();
  return instance.get();
}

void GameManager::Load(eng::FieldReader& fields) {
  fields.Read("map", map);
  fields.Read("AiLevel", AiLevel);
  fields.Read("Outline1", Outline1);
  fields.Read("Outline2", Outline2);
  fields.Read("Volume", Volume);
  fields.Read("VolumeMax", VolumeMax);
}

// A second controller, for example one placed in a scene that is loaded again, removes its whole
// object and leaves `instance` alone. The options gathered so far therefore survive, and the
// newcomer's loaded values are dropped.
void GameManager::OnCreated() {
  if (instance && instance.get() != this) {
    engine().Destroy(&gameObject());
    return;
  }
  instance = this;
  gameObject().DontDestroyOnLoad();
}

// If OnGoClick refuses because of a locked accessory, the mode set here remains and CharCustomize
// stays true; only a start that goes through clears it.
void GameManager::OnSinglePlayClick() {
  if (SwitchPending()) return;
  OnePlayer = true;
  Survival = false;
  TwoPlayerSurvival = false;  // a duel after a run for two
  CharCustomize = true;
  player2Label = "Enemy";
  OnGoClick();
}

void GameManager::OnMultiplayClick() {
  if (SwitchPending()) return;
  OnePlayer = false;
  Survival = false;
  TwoPlayerSurvival = false;  // a duel after a run for two
  CharCustomize = true;
  player2Label = "Player 2";
  OnGoClick();
}

// TwoPlayerSurvival is read here, not reset: the "AddPlayer" object toggles it beforehand. The
// duel starters clear it instead.
void GameManager::OnSurvivalClick() {
  if (SwitchPending()) return;
  HealthBar = true;
  RandomSameWeapon = false;
  // Two-player survival has two humans on one side; alone, the second fighter stays out.
  OnePlayer = !TwoPlayerSurvival;
  Survival = true;
  CharCustomize = true;
  OnGoClick();
}

bool GameManager::LockedAccessoryShown() const {
  for (skin* s : engine().FindObjectsOfType<skin>())
    if (s->Drawn() && !s->Accessible) return true;
  return false;
}

// Nothing is changed when the start is refused. Map 22 forces health bars on, matching GameBegin's
// random draw, which leaves that map out when they are off.
void GameManager::OnGoClick() {
  if (LockedAccessoryShown()) return;
  if (SwitchPending()) return;
  TransitionTimerFight = kSwitchSteps;
  CharCustomize = false;
  if (map == 22) HealthBar = true;
  SetTransitionsActive(true);
}

// The menu is loaded at once, without the timer. With a switch pending, Survival and CharCustomize
// are left alone because the coming scene may still read them.
void GameManager::OnHomeClick() {
  if (!SwitchPending()) {
    Survival = false;
    CharCustomize = false;
  }
  TwoPlayerSurvival = false;
  if (engine().activeSceneName() != kMenuScene) LoadIfRegistered(engine(), kMenuScene);
}

// Takes the side's field by reference, so one routine serves both. Stepping back from 0, the
// random choice, lands on weapon 30.
void GameManager::StepWeapon(int& weapon, int by) {
  weapon = Cycle(weapon, by, kWeaponCount);
  Changeweapon = true;
  ResetMenuScreen = true;
}

// The index and the colour must change together: the selection works with the index, while
// GameBegin colours the outline from skinColor and skinColor2.
void GameManager::StepColour(bool player2, int by) {
  int& index = player2 ? player2Skin : player1Skin;
  index = Cycle(index, by, kColourCount);
  (player2 ? skinColor2 : skinColor) = kColours[index];
  ResetMenuScreen = true;
}

void GameManager::StepAccessory(bool player2, int by) {
  int& index = player2 ? AccesorieR : AccesorieB;
  index = Cycle(index, by, kAccessoryCount);
  ResetMenuScreen = true;
}

// An accessory with no stored key reads as 0 and so counts as unlocked.
bool GameManager::FaceLocked(int accessory) {
  return eng::KeyValueStore::Main().GetInt("LockFace" + std::to_string(accessory), 0) == 1;
}

// Picking 5 sets 5, and picking 5 again sets 0, the random choice.
void GameManager::OnChangeWeapon(int weaponID, bool isLeft) {
  int& weapon = isLeft ? weaponB : weaponR;
  weapon = weapon == weaponID ? 0 : weaponID;
  Changeweapon = true;
  ResetMenuScreen = true;
  gameObject().SetActive(true);
}

// Survival keeps its health bars, so the click then only asks for a redraw.
void GameManager::OnHealthClick() {
  if (!Survival) HealthBar = !HealthBar;
  ResetMenuScreen = true;
}

void GameManager::OnMapNext() {
  map = Cycle(map, 1, kMapCount);
  ResetMenuScreen = true;
}

void GameManager::OnMapBack() {
  map = Cycle(map, -1, kMapCount);
  ResetMenuScreen = true;
}

// The selectable range is this class's 0 to 31, narrower than GameBegin's table of 40; the higher
// maps come up through the random draw.
void GameManager::OnSelectMap(int index) {
  map = std::clamp(index, 0, kMapCount - 1);
  ResetMenuScreen = true;
}

void GameManager::OnHandClick() {
  LeftUser = !LeftUser;
  ResetMenuScreen = true;
}

void GameManager::OnRandomClick() {
  RandomSameWeapon = !RandomSameWeapon;
  ResetMenuScreen = true;
}

// Levels run from 1 to 9, and 9 goes back to 1.
void GameManager::OnDifficultyClick() {
  AiLevel = AiLevel >= 9 ? 1 : AiLevel + 1;
  ResetMenuScreen = true;
}

// The exact float comparison works because Volume is assigned from VolumeMax itself. Any other
// level counts as not full: 0.5 with a maximum of 1 goes to 1 first, and the next click mutes.
void GameManager::OnSoundClick() {
  Volume = Volume == VolumeMax ? 0 : VolumeMax;
  ResetMenuScreen = true;
}

void GameManager::OnOutlineClick(bool player2) {
  bool& outline = player2 ? Outline2 : Outline1;
  outline = !outline;
  ResetMenuScreen = true;
}

// Only the Began phase is acted on, so a finger held down or dragged does not repeat the
// operation.
void GameManager::OnFrame() {
  eng::Input* input = eng::Input::Get();
  eng::PhysicsWorld* world = eng::PhysicsWorld::Get();
  if (!input || !world) return;
  // The mouse is touch 0, so a primary click arrives here as a touch too.
  for (const eng::Touch& t : input->touches()) {
    // A touch on a button is the button's, not the scene object's behind it.
    if (t.phase != eng::TouchPhase::Began || eng::EventSystem::HandlerAt(t.position)) continue;
    // The camera is looked up only for a touch: the search walks every object and would cost
    // each frame of a crowded round.
    eng::Camera* camera = eng::Camera::Main();
    if (!camera) return;
    if (eng::Collider* hit = world->OverlapPoint(camera->ScreenToWorld(t.position))) OnTouched(hit->gameObject());
  }
}

// Names are tested before most tags, so an object whose name matches an earlier branch never
// reaches the tag tests below it.
void GameManager::OnTouched(eng::GameObject& touched) {
  const std::string& n = touched.name();
  if (n == "Coeur1" || n == "Coeur2") {
    OnHealthClick();
  } else if (n == "PrivacyButton") {
    for (auto& o : engine().objects())
      if (!o->destroyed() && o->name() == "Gdp") o->SetActive(true);
  } else if (n == "Outline Bleu" || n == "Outline Rouge") {
    OnOutlineClick(n == "Outline Rouge");
  } else if (n == "randomSame Button") {
    OnRandomClick();
  } else if (n == "Left Handed Option") {
    OnHandClick();
  } else if (n == "map+" || n == "map-") {
    if (!Survival) n == "map+" ? OnMapNext() : OnMapBack();
  } else if (n == "accessB+" || n == "accessB-" || n == "accessR+" || n == "accessR-") {
    // The character at index 6 of "accessB+" is the side and the last one the direction. Renaming
    // these objects breaks the decoding.
    StepAccessory(n[6] == 'R', n.back() == '+' ? 1 : -1);
  } else if (n == "AddPlayer") {
    if (SwitchPending()) return;
    TwoPlayerSurvival = !TwoPlayerSurvival;
    OnePlayer = !TwoPlayerSurvival;
    // "Player Droite" follows the toggle both ways, whereas objects tagged "skip" are only
    // switched on with the second player and are not hidden again here.
    for (auto& o : engine().objects())
      if (!o->destroyed() && (o->name() == "Player Droite" || (TwoPlayerSurvival && o->CompareTag("skip"))))
        o->SetActive(TwoPlayerSurvival);
    player2Label = "Player 2";
    ResetMenuScreen = true;
  } else if (n == "Fight") {
    if (!SwitchPending() && !CharCustomize) OnSurvivalClick();
  } else if (n == "WeaponBlue-" || n == "WeaponBlue+") {
    StepWeapon(weaponB, n.back() == '+' ? 1 : -1);
  } else if (n == "WeaponRed-" || n == "WeaponRed+") {
    StepWeapon(weaponR, n.back() == '+' ? 1 : -1);
  } else if (touched.CompareTag("home")) {
    OnHomeClick();
  } else if (touched.CompareTag("Player1") || touched.CompareTag("Player2")) {
    if (!SwitchPending()) touched.CompareTag("Player1") ? OnSinglePlayClick() : OnMultiplayClick();
  } else if (n == "Go") {
    // Starts with whatever mode flags were set last.
    OnGoClick();
  } else if (n == "Weaponize") {
    // Arms the delayed switch to the menu scene. While it counts, SwitchPending holds back match
    // starts.
    CharCustomize = true;
    TransitionTimerHome = kSwitchSteps;
  } else if (n == "skinB+" || n == "skinB-" || n == "skinY+" || n == "skinY-") {
    StepColour(n[4] == 'Y', n.back() == '+' ? 1 : -1);
  }
}

void GameManager::SetTransitionsActive(bool active) {
  for (auto& o : eng::Engine::Get().objects())
    if (!o->destroyed() && o->CompareTag(kTransitionTag)) o->SetActive(active);
}

// From 40, 38 steps bring a timer to 2 and the next one asks for the scene. The timer then still
// runs to 0, so SwitchPending stays true for one more step after the request.
void GameManager::OnStep() {
  if (TransitionTimerFight > 0) {
    if (TransitionTimerFight == 2) {
      LoadIfRegistered(engine(), kGamePlay);
      // The tallies are cleared only here, at the start of a match, so they add up over its
      // rounds.
      nombreParty = GaucheVictory = DroiteVictory = 0;
    }
    --TransitionTimerFight;
  }
  if (TransitionTimerHome > 0) {
    if (TransitionTimerHome == 2) LoadIfRegistered(engine(), kMenuScene);
    --TransitionTimerHome;
  }
}

void GameManager::OpenStorePage() {
  std::string id = eng::Settings::Main().GetString("app_package_id", "com.skirmora.game");
  // The id goes into a link handed to another program: only package-name characters pass.
  bool valid = !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
    // isalnum is undefined for negative values, which a plain char can hold, hence the cast.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_';
  });
  if (!valid) {
    eng::Log::Error("GameManager: the setting app_package_id is not a package name; no store page opened");
    return;
  }
  std::string url = "https://play.google.com/store/apps/details?id=" + id;
  // Tested after the validation, so a headless run still reports a bad setting.
  if (eng::Engine::Get().headless()) {
    eng::Log::Info("GameManager: store page {} (not opened in a headless run)", url);
    return;
  }
  // Handed over as an argument, never through a shell.
  char opener[] = "xdg-open";
  // The argument list must end in a null pointer, and `url` must outlive the call because the list
  // points into its buffer.
  char* argv[] = {opener, url.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp looks the opener up on PATH and returns an error number, not -1. Zero means only
  // that a process was created, not that a page appeared; the call does not wait for it.
  if (posix_spawnp(&pid, opener, nullptr, nullptr, argv, environ) != 0)
    eng::Log::Warn("GameManager: could not open {}", url);
}
