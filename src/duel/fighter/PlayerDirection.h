#pragma once
#include <string>
#include <vector>

#include "duel/fighter/GroundWatch.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vec2.h"

namespace eng {
class AudioSource;
class Button;
class FieldReader;
class GameObject;
class Rigidbody;
class SpriteRenderer;
class UiImage;
}  // namespace eng
class GameManager;
class IActionWeapon;
class Joystick;
class barre;

// A fighter's steering, on its weapon hand: the human's stick, or the computer opponent deciding
// every 0.5 s; jump, the attack button and its refill, the charged power jump and the shield.
// Also the entry points of damage and healing over time on the fighter's own bar.
class PlayerDirection : public eng::Component {
 public:
  // Template values ------------------------------------------------------------------------------
  eng::Ref<eng::GameObject> target;  // optional body to chase
  float speed = 10;                  // hand speed at full steering, units per second
  eng::Ref<eng::Rigidbody> rb;       // the steered hand
  eng::Ref<Joystick> leftJoystick, rightJoystick;
  bool PlayerOneOrTwo = false;  // false = player 1
  bool AiMaster = false;        // computer-steered whatever its side
  bool IsHuman = true;          // full move set; false for the simple survival enemies
  int Charge = 0;               // steps the computer keeps its direction
  // The computer's hand speed and body weight (a factor on every body part's mass) by level, 1 to 9;
  // empty keeps the template's speed and masses.
  std::vector<float> speedByLevel, massByLevel;
  // By level, 1 to 9: the share of the computer's decisions in which it minds its footing and
  // stops short of an edge instead of walking off it (0 to 1); empty never minds it.
  std::vector<float> edgeCareByLevel;
  eng::Ref<eng::Rigidbody> RelativeCorpsPoint;  // the torso
  eng::Ref<eng::GameObject> Shield;
  eng::Ref<eng::SpriteRenderer> AbilityBarre;  // optional charge bar
  eng::Ref<eng::AudioSource> source;
  std::string PowerJump, PowerBlock;  // clip names
  eng::Ref<barre> m_HP;               // this fighter's own bar
  // Player 1's on-screen buttons; the HUD creates and wires them.
  eng::Ref<eng::Button> attackButton, jumpButton;
  eng::Ref<eng::UiImage> attackFill;
  // Burning effects shown by the two fire projectiles.
  eng::Ref<eng::GameObject> fxFireLeblanc, fxFireTeemo;

  // State -----------------------------------------------------------------------------------------
  eng::Vec2 direction;  // this step's steering, also read by the weapons
  bool AI = false;
  float Devx = 0, Devy = 0;
  int PowerWeapon = 0;  // steps the simple computer opponent stands still
  float stunBras = 0;   // above 1 the hand is not steered; set by weapon hits
  int Level = 1;
  float DirectionHaut = 0;   // 1 while recently grounded: multiplies upward steering
  int ColTime = 0;           // ground timer, set to 100 by the feet
  int AiSuivrePlayer = 0;    // two-player survival: 0 chases "Corps", 1 "Corps d"
  int AbilityControl = 0;    // power jump / shield charge, 0 to 45
  int timeShield = 0;        // steps left of the shield freeze
  float lol = 0;             // charge bar fill of this step
  int ShieldIntensity = 40;  // steps since the shield was last raised
  float PauseCherche = 1;    // 0 makes the hand turn without travelling
  float ability = 1;         // 0 freezes the steering for one step
  int R_Cherche = 0, R_Random = 0, R_Shield = 0, R_Jump = 0, R_Ability = 0, R_Rienfaire = 0;
  // The computer's shield or power-jump attempt: steps it may still hold its steering.
  int aiActionSteps = 0;
  static constexpr int kAiActionLimit = 75;
  bool mindsEdge = false;             // this decision stops short of edges
  int currentTimeCooldownAttack = 0;  // frames since the last attack
  bool attackIsReady = true, jumpIsReady = true;
  eng::Ref<IActionWeapon> scriptWeapon, scriptWeapon2;  // set by the loadout
  bool AiPause = false;
  bool burningLeblanc = false, burningTeemo = false;
  eng::Ref<GameManager> gameManager;

  // Operations -----------------------------------------------------------------------------------
  void Jump();
  void Attack();
  void CheckControlPlayer();
  // The computer's decision, run every 0.5 s.
  void AiDecision();
  // Level and decision weights of a computer fighter (the match sets player 1's for `sim`).
  void SetLevel(int level);
  void ShowFxFireBulletLeblanc(float dame);
  void ShowFxFireBulletTeemo(float dame);
  void HitDameQuyKiem(float dame);
  void PlusHealQuyKiem(float dame);

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnStep() override;
  void OnFrame() override;

 private:
  eng::Vec2 SteeringInput();
  void FindChased();
  bool HumanPlayerOne() const;
  void Ability(float y);
  void SetBar(float fill);
  void ShieldUp();
  void PlayClip(const std::string& clip, float volume) const;
  eng::Routine Fire(float dame);
  eng::Routine HealQuyKiem(float dame);
  void PlusHeal(float heal);
  void WeighBody();

  void DrawEdgeCare();
  void StopShortOfEdge();
  void EndAiAttempt();

  eng::Ref<eng::Rigidbody> corps, corpsD;  // the chased torsos, found once
  // The target's body, looked up again only when the target changes or the body goes.
  eng::Ref<eng::Rigidbody> targetBody_;
  const eng::GameObject* targetBodyOf_ = nullptr;
  GroundWatch groundWatch;
};
