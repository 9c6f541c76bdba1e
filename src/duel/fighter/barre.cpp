/*
 * Keeps one fighter's health and, on each physics step, turns it into the bar's size, the labels'
 * visibility and the score text. Hp is a public field, so OnStep finds changes by comparing it
 * with HpMemo. When health reaches zero, Die ends the round or the survival run, and STOP keeps
 * that from running again until a revival clears it. The replay tap is read per frame instead of
 * per step.
 */
#include "duel/fighter/barre.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "duel/match/GameManager.h"
#include "duel/match/endgame.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/UiRect.h"
#include "session/IGamePlayScreen.h"
#include "session/ILeaderboardReports.h"
#include "session/Manager.h"

namespace {
constexpr int kLabelSteps = 100;
constexpr int kResetSteps = 200;

// An object that is not in the scene, or has no rigidbody, is skipped silently.
void Freeze(const char* name) {
  if (eng::GameObject* o = eng::Engine::Get().Find(name))
    if (auto* body = o->GetComponent<eng::Rigidbody>()) body->SetConstraints(eng::RigidbodyConstraints::FreezeAll);
}
}  // namespace

void barre::Load(eng::FieldReader& f) {
  f.Read("Hp", Hp);
  f.Read("SurvivalModeOff", SurvivalModeOff);
  f.Read("playerOne", playerOne);
  f.ReadComponent("AutreJoueurVie", AutreJoueurVie);
  f.ReadComponent("TexteVert", TexteVert);
  f.ReadComponent("TexteRouge", TexteRouge);
  f.ReadComponent("score", score);
  f.ReadComponent("highScore", highScore);
  f.ReadObject("bloodDripping", bloodDripping);
  f.ReadComponent("effectBlood1", effectBlood[0]);
  f.ReadComponent("effectBlood2", effectBlood[1]);
}

void barre::OnCreated() {
  HeightBarre = transform().localScale().y;
  HpMemo = Hp;
  timeToReset = 1;
  TimeDisappeair = kLabelSteps;
  eng::Engine& e = engine();
  EndMessage = e.FindIncludingInactive("EndMessage");
  if (eng::GameObject* g = e.Find("GameManager")) OptionPlay = g->GetComponent<GameManager>();
}

void barre::Healing(float heal) {
  // A heal that arrives after death cannot bring the fighter back; a revival writes Hp directly
  // instead.
  if (Hp <= 0) return;
  Hp = std::min(Hp + heal, 1.0f);
  TimeDisappeair = kLabelSteps;
}

void barre::CallEffectBlood(eng::Vec2 pos) {
  eng::ParticleSystem* fx = effectBlood[engine().random.Range(0, 2)].get();
  if (!fx) return;
  fx->transform().SetPosition(pos);
  fx->gameObject().SetActive(true);
  fx->Play();
}

void barre::OnStep() {
  eng::Engine& e = engine();
  Manager* manager = Manager::Instance();
  if (e.activeSceneName() == "Menu1") Hp = 1;  // the menu shows idle fighters

  // Zero means that no health is waiting to be carried over. Clearing the value after use applies
  // it just once.
  if (manager->cacheHpEnemyRevival != 0 && manager->gameMode == GameMode::Story && playerOne) {
    Hp = manager->cacheHpEnemyRevival;
    manager->cacheHpEnemyRevival = 0;
  }

  // One bar's request revives every bar found, at half health. Clearing STOP lets a later death be
  // handled again, and an HpMemo that differs from Hp makes the labels reappear.
  if (RewardDisplay) {
    RewardDisplay = false;
    for (barre* b : e.FindObjectsOfType<barre>()) {
      b->Hp = 0.5f;
      b->HpMemo = 1;
      b->STOP = false;
    }
  }

  // A change in health shows the labels for 100 steps, after which their alpha drops to 0.
  if (Hp != HpMemo) TimeDisappeair = kLabelSteps;
  if (TimeDisappeair > 0) {
    TimeDisappeair -= 1;
    SetLabelsAlpha(1);
  } else {
    SetLabelsAlpha(0);
  }
  HpMemo = Hp;

  // The countdown rests at 1, so the 0 stored by a survival death stays as it is.
  if (timeToReset > 1) timeToReset -= 1;

  // Damage may overshoot, and a negative Hp would give Draw a negative scale.
  if (Hp <= 0) {
    Hp = 0;
    if (!STOP) Die();
  }

  if (!SurvivalModeOff && score) {
    // The score is rounded to the nearest whole number, so 12.4 shows as 12. shownScore_ starts at
    // -1, which lets a score of 0 be written on the first step.
    long shown = std::lround(TimeRecord);
    if (shown != shownScore_) {  // text only on a change: the step allocates nothing
      shownScore_ = shown;
      score->text = std::to_string(shown);
    }
  }

  Draw();

  // The flag is set once, so healing back above half does not hide the effect here.
  if (!showBloodDripping && Hp < 0.5f && manager->gameMode != GameMode::Survival) {
    showBloodDripping = true;
    if (bloodDripping) bloodDripping->SetActive(true);
  }
}

void barre::Die() {
  Freeze("Tete");
  Manager* manager = Manager::Instance();
  if (OptionPlay && OptionPlay->TwoPlayerSurvival) {
    Freeze("Tete (3)");
    SurvivalEnd(AutreJoueurVie ? AutreJoueurVie->TimeRecord : TimeRecord, TimeRecord);
    STOP = true;
    if (!SurvivalModeOff) {
      timeToReset = 0;
      SurvivalEnd(TimeRecord, TimeRecord);
    }
  } else if (!SurvivalModeOff) {
    STOP = true;
    timeToReset = 0;
    SurvivalEnd(TimeRecord, TimeRecord);
  } else {
    Freeze("Tete (3)");
    endgame::DisableAllZones();
    timeToReset = kResetSteps;
    // playerOne marks player 2's bar, so this branch credits GaucheVictory and passes true for a
    // player 1 win.
    if (playerOne) {
      if (OptionPlay) OptionPlay->GaucheVictory += 1;
      manager->EndStoryMode(true);
    } else {
      if (OptionPlay) OptionPlay->DroiteVictory += 1;
      manager->EndStoryMode(false);
    }
    STOP = true;
  }
}

void barre::OnFrame() {
  // Touches begin in a frame, and a frame may run no physics step, so the replay tap is looked for here.
  if (Hp <= 0 && ReplayTouched()) engine().LoadScene(engine().activeSceneName());
}

bool barre::ReplayTouched() {
  eng::Input* in = eng::Input::Get();
  if (!in || in->touches().empty()) return false;
  // The object is looked up when a touch is present and then kept; while it is missing, each later
  // call with a touch searches again.
  if (!replay_) replay_ = engine().Find("Replay Survival");
  if (!replay_) return false;
  const auto* rect = replay_->GetComponent<eng::UiRect>();
  const auto* collider = replay_->GetComponent<eng::Collider>();
  const eng::Camera* camera = eng::Camera::Main();
  for (const eng::Touch& t : in->touches()) {
    if (t.phase != eng::TouchPhase::Began) continue;
    // A UI element is tested in screen coordinates, a collider in world coordinates, hence the
    // camera.
    if (rect && rect->ContainsScreenPoint(t.position)) return true;
    if (collider && camera && collider->OverlapPoint(camera->ScreenToWorld(t.position))) return true;
  }
  return false;
}

float barre::StoredHighScore() {
  eng::KeyValueStore& store = eng::KeyValueStore::Main();
  if (!store.HasKey("HighScore")) return 0;
  // The NaN fallback fails the finite check below, so a value that yields it is logged as damaged
  // instead of passing for a real score.
  float best = store.GetFloat("HighScore", std::nanf(""));
  if (std::isfinite(best) && best >= 0) return best;
  eng::Log::Warn("The stored best survival score is damaged; it counts as 0 until a run beats it");
  return 0;
}

void barre::SurvivalEnd(float compared, float posted) {
  eng::KeyValueStore& store = eng::KeyValueStore::Main();
  // Equalling the best score changes nothing. The store keeps the fraction, while the leaderboard
  // and the screen get it cut off: 41.9 is posted as 41.
  if (compared > StoredHighScore()) {
    store.SetFloat("HighScore", compared);
    store.Save();
    if (auto* board = engine().FindObjectOfType<ILeaderboardReports>())
      board->PostBestScore(static_cast<int>(compared));
  }
  if (auto* screen = engine().FindObjectOfType<IGamePlayScreen>())
    screen->ShowCountDownSurvival(static_cast<int>(posted));
}

void barre::SetLabelsAlpha(float alpha) {
  if (TexteVert) TexteVert->color.a = alpha;
  if (TexteRouge) TexteRouge->color.a = alpha;
}

void barre::Draw() {
  // Moving the bar left by half of what it loses keeps its left end still. For a centred sprite
  // one unit wide, Hp 0.5 gives centre -0.25 and width 0.5, so the left end stays at -0.5.
  transform().SetLocalPosition({Hp * 0.5f - 0.5f, 0});
  transform().SetLocalScale({Hp, HeightBarre});
}
