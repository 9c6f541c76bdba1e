/*
 * Turns the owner's stick, or the computer's movement, into a weapon's steering force, its aim and
 * the directionChosen flag that makes a power move due. OnCreated relies on the values Load has
 * read. In a step, reading the aim writes direction and Power, and arming then judges that same
 * direction. Power outlives the release of the stick, so the move still has a line to follow when
 * direction is back to zero.
 */
#include "weapons/WeaponBehaviour.h"

#include <cmath>

#include "duel/controls/Joystick.h"
#include "duel/fighter/PlayerDirection.h"
#include "duel/match/GameManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "session/GameParameter.h"

namespace {
constexpr float kStep = 0.02f;  // the weapons' forces are given per step of this length
}

void WeaponBehaviour::Load(eng::FieldReader& fields) {
  fields.Read("PlayerOneOrTwo", PlayerOneOrTwo);
  fields.Read("isBlue", isBlue);
  fields.Read("maniment", maniment);
  fields.ReadObject("positionCenter", positionCenter);
  fields.ReadObject("positionDirection", positionDirection);
  fields.ReadComponent("source", source);
  fields.Read("PowerAbility", PowerAbility);
  fields.ReadComponent("Indic", Indic);
  fields.Read("timeFirsAtt", timeFirsAtt);
  fields.Read("Cooldown", Cooldown);
}

void WeaponBehaviour::OnCreated() {
  eng::Engine& e = engine();
  if (!source)
    if (eng::GameObject* o = e.Find("SoundEffect")) source = o->GetComponent<eng::AudioSource>();
  if (eng::GameObject* o = e.Find("GameManager")) gManag = o->GetComponent<GameManager>();
  if (!gManag) gManag = GameManager::instance;
  SkinChoose = gManag;
  if (!rb) rb = gameObject().GetComponent<eng::Rigidbody>();
  if (!PowerAbility.empty()) powerAbilityClip_ = eng::AudioClip::Get(PowerAbility);
  // PlayerOneOrTwo must be final by now, since it picks the fighter; WeaponCatalogue::Create
  // paints it before its build batch ends.
  if (eng::GameObject* bout = e.Find(PlayerOneOrTwo ? "bout2" : "bout"))
    DirPlayer = bout->GetComponent<PlayerDirection>();
}

bool WeaponBehaviour::IsComputer() const {
  return DirPlayer && DirPlayer->AI;
}

eng::Vec2 WeaponBehaviour::RawAim(float aiDivisor) {
  if (!DirPlayer) return {};
  // A computer fighter aims with its movement whatever its side, so computer-against-computer
  // matches use power moves on both sides; its stick flag is never set.
  if (DirPlayer->AI) {
    JoystickOnZero = false;
    return DirPlayer->direction / aiDivisor;
  }
  // Fighter 2 reads the right stick in every mode; fighter 1 reads it only in a OnePlayer match
  // with LeftUser off.
  bool rightStick = PlayerOneOrTwo || (gManag && gManag->OnePlayer && !gManag->LeftUser);
  Joystick* stick = rightStick ? DirPlayer->rightJoystick.get() : DirPlayer->leftJoystick.get();
  if (!stick) {
    // Cleared so that an old touch cannot hold back the release test in ArmAndRelease.
    JoystickOnZero = false;
    return {};
  }
  JoystickOnZero = stick->IsTouching;
  return stick->GetInputDirection();
}

void WeaponBehaviour::ReadAim() {
  direction = RawAim().Normalized();
  if (direction != eng::Vec2{}) Power = direction;
}

void WeaponBehaviour::Steer(eng::Rigidbody* body, float factor) const {
  // A unit aim with factor 100 gives a force of 100 * 0.02 = 2; a zero aim adds none.
  if (body) body->AddForce(direction * factor * kStep);
}

void WeaponBehaviour::ArmAndRelease(bool available) {
  if (!available) return;
  float length = direction.Length();
  // The push and the release need separate calls, as one length cannot pass both tests.
  // PowerhitReady survives calls where available is false, so a release can still complete later.
  // The first step that can arm is timeFirsAtt 101.
  if (length > 0.2f && timeFirsAtt > 100) PowerhitReady = true;
  if (length == 0 && PowerhitReady && !JoystickOnZero) {
    PowerhitReady = false;
    directionChosen = true;
  }
}

bool WeaponBehaviour::FiringGateOpen() const {
  return directionChosen && (GameParameter::controllVersion == ControllVersion::OneHand || IsComputer());
}

eng::Vec2 WeaponBehaviour::DefaultPowerDirection() const {
  if (!positionCenter || !positionDirection) return {};
  return (positionDirection->transform().Position() - positionCenter->transform().Position()).Normalized();
}

void WeaponBehaviour::PlayPowerAbility() {
  // Counted even when there is no source or clip to play.
  powerMovesFired += 1;
  if (source && powerAbilityClip_) source->PlayOneShot(powerAbilityClip_);
}

void WeaponBehaviour::ShowReady(bool ready) const {
  if (Indic) Indic->color = ready ? (isBlue ? kBlueReady : kRedReady) : kSpent;
}

void WeaponBehaviour::ReadBashAim() {
  direction = RawAim().Normalized();
  // At 149 Power still follows the stick; at 150 it holds, while direction keeps changing and
  // steering goes on.
  if (direction != eng::Vec2{} && Cooldown < 150) Power = direction;
}

void WeaponBehaviour::ArmBash() {
  if (Cooldown >= 150 && direction != eng::Vec2{}) return;
  // A new gesture can neither arm nor complete until Cooldown is down to 0 or below.
  ArmAndRelease(Cooldown <= 0);
}

eng::Vec2 WeaponBehaviour::Muzzle() const {
  // Needs positionDirection to be set, unlike DefaultPowerDirection, which returns zero without
  // it.
  return positionDirection->transform().Position();
}

void WeaponBehaviour::Recoil(float distance) {
  // Power {1, 0} with distance 0.5 moves the body 0.5 towards negative x.
  if (rb && Power != eng::Vec2{}) rb->MovePosition(rb->position() - Power * distance);
}

eng::Vec2 WeaponBehaviour::PowerOrDefault() const {
  return Power != eng::Vec2{} ? Power : DefaultPowerDirection();
}

eng::GameObject* WeaponBehaviour::FighterPart(std::string_view blueName, std::string_view redName) const {
  if (!DirPlayer) return nullptr;
  return DirPlayer->gameObject().root()->FindDescendant(PlayerOneOrTwo ? redName : blueName);
}

void WeaponBehaviour::Launch(eng::GameObject* object, eng::Vec2 at, float degrees, eng::Vec2 impulse) {
  if (!object) return;
  object->transform().SetWorldPose(at, degrees);
  object->SetActive(true);
  if (auto* body = object->GetComponent<eng::Rigidbody>()) {
    // Speed left from an earlier use would add to the impulse; with a zero impulse the body simply
    // starts at rest.
    body->SetVelocity({});
    body->SetAngularVelocity(0);
    if (impulse != eng::Vec2{}) body->AddForce(impulse, eng::ForceMode::Impulse);
  }
}

void WeaponBehaviour::FreezeRotation(eng::Rigidbody* body, bool frozen) {
  if (!body) return;
  auto c = body->constraints();
  auto rotation = static_cast<uint8_t>(eng::RigidbodyConstraints::FreezeRotation);
  auto bits = static_cast<uint8_t>(c);
  // Only the rotation bit changes, so other constraints on the body survive both freezing and
  // releasing.
  body->SetConstraints(static_cast<eng::RigidbodyConstraints>(frozen ? bits | rotation : bits & ~rotation));
}

float WeaponBehaviour::AngleOf(eng::Vec2 v) {
  // Results run from -180 to 180: {0, 1} gives 90 and {0, -1} gives -90.
  return std::atan2(v.y, v.x) * 57.29578f;
}
