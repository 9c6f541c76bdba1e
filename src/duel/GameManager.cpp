/*
 * Turns menu clicks into delayed scene switches. A mode click sets the match options and starts a
 * countdown, which OnStep lowers once per step until it loads the scene. While a countdown runs,
 * further mode clicks are ignored, so the options stay as they were chosen. Going home loads the
 * menu at once, without a countdown.
 */
#include "duel/GameManager.h"

#include <spawn.h>

#include <algorithm>
#include <cctype>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"

extern char** environ;

namespace {
constexpr const char* kGamePlay = "GamePlay";
constexpr const char* kMenu = "Menu1";
// Scene-transition animation objects carry this tag.
constexpr const char* kTransitionTag = "transition";
// The switch happens 38 steps after the click: counted down from 40, loaded when it was 2.
constexpr int kSwitchSteps = 40;

void LoadIfRegistered(eng::Engine& engine, const char* scene) {
  if (engine.HasScene(scene))
    engine.LoadScene(scene);
  else
    eng::Log::Error("GameManager: no scene named '{}' to switch to", scene);
}
}  // namespace

void GameManager::Load(eng::FieldReader& fields) {
  fields.Read("map", map);
  fields.Read("AiLevel", AiLevel);
  fields.Read("Outline1", Outline1);
  fields.Read("Outline2", Outline2);
  fields.Read("Volume", Volume);
  fields.Read("VolumeMax", VolumeMax);
}

void GameManager::OnCreated() {
  // The later object is destroyed and the method returns before `instance` is assigned, so the
  // first controller and its options stay in place.
  if (instance && instance.get() != this) {
    engine().Destroy(&gameObject());
    return;
  }
  instance = this;
  gameObject().DontDestroyOnLoad();
}

void GameManager::OnSinglePlayClick() {
  // Checked before the fields are written; OnGoClick has the same test, but by then the mode of
  // the waiting match would already be changed.
  if (SwitchPending()) return;
  OnePlayer = true;
  Survival = false;
  CharCustomize = true;
  player2Label = "Enemy";
  OnGoClick();
}

void GameManager::OnMultiplayClick() {
  if (SwitchPending()) return;
  OnePlayer = false;
  Survival = false;
  CharCustomize = true;
  player2Label = "Player 2";
  OnGoClick();
}

void GameManager::OnSurvivalClick() {
  if (SwitchPending()) return;
  HealthBar = true;
  RandomSameWeapon = false;
  OnePlayer = true;
  Survival = true;
  CharCustomize = true;
  OnGoClick();
}

void GameManager::OnGoClick() {
  if (SwitchPending()) return;
  TransitionTimerFight = kSwitchSteps;
  CharCustomize = false;
  if (map == 22) HealthBar = true;
  SetTransitionsActive(true);
}

void GameManager::OnHomeClick() {
  // With a switch pending, Survival belongs to the match about to load and is left alone.
  if (!SwitchPending()) {
    Survival = false;
    CharCustomize = false;
  }
  TwoPlayerSurvival = false;
  if (engine().activeSceneName() != kMenu) LoadIfRegistered(engine(), kMenu);
}

void GameManager::SetTransitionsActive(bool active) {
  // Destroyed objects can still be in the list and must be skipped.
  for (auto& o : eng::Engine::Get().objects())
    if (!o->destroyed() && o->CompareTag(kTransitionTag)) o->SetActive(active);
}

void GameManager::OnStep() {
  if (TransitionTimerFight > 0) {
    // The first step sees 40 and the thirty-ninth sees 2, which is 38 steps later. The timer then
    // needs one more step to reach 0, and SwitchPending blocks clicks until it does.
    if (TransitionTimerFight == 2) {
      LoadIfRegistered(engine(), kGamePlay);
      nombreParty = GaucheVictory = DroiteVictory = 0;
    }
    --TransitionTimerFight;
  }
  if (TransitionTimerHome > 0) {
    if (TransitionTimerHome == 2) LoadIfRegistered(engine(), kMenu);
    --TransitionTimerHome;
  }
}

void GameManager::OpenStorePage() {
  std::string id = eng::Settings::Main().GetString("app_package_id", "com.skirmora.game");
  // The id goes into a link handed to another program: only package-name characters pass.
  bool valid = !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // hold.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_';
  });
  if (!valid) {
    eng::Log::Error("GameManager: the setting app_package_id is not a package name; no store page opened");
    return;
  }
  std::string url = "https://play.google.com/store/apps/details?id=" + id;
  if (eng::Engine::Get().headless()) {
    eng::Log::Info("GameManager: store page {} (not opened in a headless run)", url);
    return;
  }
  // Handed over as an argument, never through a shell.
  char opener[] = "xdg-open";
  // The argument list must end with a null pointer and takes non-const strings, hence the local
  // array and url.data().
  char* argv[] = {opener, url.data(), nullptr};
  pid_t pid = 0;
  // A result of zero means that the process was spawned, not that a page was opened.
  if (posix_spawnp(&pid, opener, nullptr, nullptr, argv, environ) != 0)
    eng::Log::Warn("GameManager: could not open {}", url);
}
