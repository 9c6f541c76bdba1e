#pragma once
#include <string>
#include <string_view>

#include "platform/core/Color.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"
#include "weapons/IActionWeapon.h"

namespace eng {
class AudioClip;
class AudioSource;
class GameObject;
class Rigidbody;
class SpriteRenderer;
}  // namespace eng
class GameManager;
class PlayerDirection;

// The skeleton every weapon behaviour runs: finding its fighter at creation, reading the aim from
// the stick that moves the fighter (or the computer's movement), the steering force, the release
// gesture that arms the power move, and the gate between the one-hand and two-hand schemes. Each
// weapon calls these pieces from its own step in the order its move needs.
class WeaponBehaviour : public IActionWeapon {
 public:
  // Template values.
  bool PlayerOneOrTwo = false;  // false: fighter 1 ("bout"), true: fighter 2 ("bout2")
  bool isBlue = true;           // painted for fighter 1's side; picks the indicator colours
  float maniment = 0;           // steering-force factor
  eng::Ref<eng::GameObject> positionCenter, positionDirection;  // their difference is the default aim
  eng::Ref<eng::AudioSource> source;
  std::string PowerAbility;             // clip of the power move
  eng::Ref<eng::SpriteRenderer> Indic;  // optional: side colour while the move is ready

  // State, found or counted at run time.
  eng::Ref<PlayerDirection> DirPlayer;
  eng::Ref<GameManager> gManag, SkinChoose;
  eng::Ref<eng::Rigidbody> rb;   // the weapon's own body
  eng::Vec2 direction;           // this step's aim, length 0 or 1
  eng::Vec2 Power;               // the last non-zero aim
  int timeFirsAtt = 0;           // steps since the weapon started; no arming while <= 100
  int Cooldown = 0;              // counts down without a floor; set by the power move
  bool PowerhitReady = false;    // the stick went past 0.2 while the move was available
  bool directionChosen = false;  // the gesture completed; the move is due
  bool JoystickOnZero = false;   // the aiming stick's touched flag this step
  int powerMovesFired = 0;       // since the weapon was made; the sim reports it

  static constexpr eng::Color kBlueReady{0, 1, 1}, kRedReady{1, 1, 0}, kSpent{1, 1, 1};

  // Unit vector from positionCenter to positionDirection: a press with no aim yet still throws
  // along the weapon.
  eng::Vec2 DefaultPowerDirection() const;

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;

 protected:
  // The aim before normalizing: the computer's movement (divided by aiDivisor), else the stick
  // that moves this fighter. Sets JoystickOnZero.
  eng::Vec2 RawAim(float aiDivisor = 1);
  // direction = normalized RawAim; a non-zero aim becomes Power.
  void ReadAim();
  // Pushes body along the previous step's aim.
  void Steer(eng::Rigidbody* body, float factor) const;
  // Push past 0.2 then let go; `available` is the weapon's own readiness test.
  void ArmAndRelease(bool available);
  // A completed gesture fires by itself in the one-hand scheme and for the computer; a human in
  // the two-hand scheme fires with the attack button only.
  bool FiringGateOpen() const;
  // Every power move starts with its sound, so this also counts the move.
  void PlayPowerAbility();
  void ShowReady(bool ready) const;
  bool IsComputer() const;

  // The bash family's aim (Bash weapons, lance, knife, boots, yo-yo): `direction` is the aim and
  // `Power` follows it only while Cooldown < 150, so a move keeps the line it started on.
  void ReadBashAim();
  // Their arming: while Cooldown >= 150 a held stick skips the tests.
  void ArmBash();
  // Power, or the default direction while no aim was given yet.
  eng::Vec2 PowerOrDefault() const;
  eng::Color ReadyColor() const { return isBlue ? kBlueReady : kRedReady; }
  // A part of the owning fighter by its name on fighter 1 or fighter 2.
  eng::GameObject* FighterPart(std::string_view blueName, std::string_view redName) const;
  // A gun's firing end (positionDirection), and its recoil: the weapon moved back against the
  // power direction by distance.
  eng::Vec2 Muzzle() const;
  void Recoil(float distance);
  // Places a pre-placed power object, activates it and gives its body the impulse from rest.
  static void Launch(eng::GameObject* object, eng::Vec2 at, float degrees, eng::Vec2 impulse);
  static void FreezeRotation(eng::Rigidbody* body, bool frozen);
  // Degrees of a direction, as atan2(y, x) x 57.29578.
  static float AngleOf(eng::Vec2 v);

 private:
  const eng::AudioClip* powerAbilityClip_ = nullptr;  // resolved once from PowerAbility
};
