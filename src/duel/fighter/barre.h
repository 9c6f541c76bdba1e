#pragma once
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"

namespace eng {
class FieldReader;
class GameObject;
class ParticleSystem;
class SpriteRenderer;
class WorldText;
}  // namespace eng
class GameManager;

// A fighter's health bar: health in [0, 1], drawn by shrinking the bar toward its left end. It
// notices death once and reports the round's end (duel) or the run's end (survival).
class barre : public eng::Component {
 public:
  // Template values.
  float Hp = 1;
  bool SurvivalModeOff = true;  // false only for the bar of a survival run
  bool playerOne = false;       // set on player 2's bar: its death is a win for player 1
  eng::Ref<barre> AutreJoueurVie;
  eng::Ref<eng::SpriteRenderer> TexteVert, TexteRouge;       // the two labels beside the bar
  eng::Ref<eng::WorldText> score, highScore;                 // survival score display
  eng::Ref<eng::GameObject> bloodDripping;                   // shown below half health
  std::array<eng::Ref<eng::ParticleSystem>, 2> effectBlood;  // hit splashes

  // State.
  float HpMemo = 1;
  float HeightBarre = 1;
  eng::Ref<eng::GameObject> EndMessage;
  bool STOP = false;  // death has been handled
  int timeToReset = 1;
  float TimeRecord = 0;  // survival score
  int TimeDisappeair = 100;
  eng::Ref<GameManager> OptionPlay;
  bool RewardDisplay = false;  // a survival revival is pending
  bool showBloodDripping = false;

  // The best survival score ("HighScore"); a damaged value reads 0, with a log line.
  static float StoredHighScore();
  // Adds health to a living fighter, never above full.
  void Healing(float heal);
  // A splash at a hit point, one of the two effects at random.
  void CallEffectBlood(eng::Vec2 pos);

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnStep() override;
  void OnFrame() override;

 private:
  void Die();
  // Keeps the best score and opens the revival offer.
  void SurvivalEnd(float compared, float posted);
  void SetLabelsAlpha(float alpha);
  void Draw();
  // A touch began on the scene object "Replay Survival" (a UI element or a collider).
  bool ReplayTouched();

  long shownScore_ = -1;
  eng::Ref<eng::GameObject> replay_;
};
