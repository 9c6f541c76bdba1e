/*
 * Runs both sabers of a pair with one class, where MainSabre decides which one owns the blade
 * forms and force powers. On the main saber a timer may store a power in the field power, and each
 * power move first switches the form and then spends whatever is stored. The other saber steers
 * and plays its move's sound, but has no timer and stops before the toggle. Cooldown also times
 * the end of the lightning's hit box.
 */
#include "weapons/melee/lightsab.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "weapons/CollisionWeapon.h"

namespace {

// The two forms of the main saber: its blade box along the saber (drawn along +x, the hilt at
// the grip; the double blade also runs back past the hilt, 1.61 times as long), how hard it knocks
// back and how far it turns in the hand. What each form's cut takes is the template's.
struct Form {
  eng::Vec2 offset, size;
  // The first three are knock-back strengths copied to saberStat; limit is applied to the hinge
  // both ways, so 180 allows a full turn.
  float member, smallMember, weapon, limit;
};
// The single box spans x from 0.3 to 2.0 and the double one from -1.7 to 2.0: the tip stays put
// and only the back end grows.
constexpr Form kSingle{{1.15f, 0}, {1.7f, 0.18f}, 15, 20, 5, 90};
constexpr Form kDouble{{0.15f, 0}, {3.7f, 0.18f}, 20, 25, 7, 180};

}  // namespace

void lightsab::Load(eng::FieldReader& fields) {
  WeaponBehaviour::Load(fields);
  fields.Read("MainSabre", MainSabre);
  fields.Read("DoubleActive", DoubleActive);
  fields.ReadObject("AutreSabre", AutreSabre);
  fields.ReadObject("doubleSabreApp", doubleSabreApp);
  fields.ReadComponent("saberStat", saberStat);
  fields.ReadComponent("blade", blade);
  fields.ReadComponent("mainHing", mainHing);
  fields.ReadObject("forceEclair", forceEclair);
  fields.ReadObject("forceEclairPower", forceEclairPower);
  fields.ReadObject("forcePunch", forcePunch);
  fields.ReadObject("forcePunchPower", forcePunchPower);
  fields.Read("PowerAbilityElectric", PowerAbilityElectric);
  fields.Read("PowerAbilityForcePunch", PowerAbilityForcePunch);
  fields.ReadNumber("singleDamage", singleDamage, 0, 1);
  fields.ReadNumber("doubleDamage", doubleDamage, 0, 1);
  // Toggle and SpendPower use these without null checks, so the main saber must have them all. The
  // first one missing is reported, and either half of a power's pair is reported under the first
  // half's name.
  if (MainSabre) {
    const char* missing = !AutreSabre                         ? "AutreSabre"
                          : !doubleSabreApp                   ? "doubleSabreApp"
                          : !saberStat                        ? "saberStat"
                          : !blade                            ? "blade"
                          : !mainHing                         ? "mainHing"
                          : !forceEclair || !forceEclairPower ? "forceEclair"
                          : !forcePunch || !forcePunchPower   ? "forcePunch"
                                                              : nullptr;
    if (missing) fields.Fail(missing, "expected on the main saber (MainSabre)");
  }
}

void lightsab::OnCreated() {
  WeaponBehaviour::OnCreated();
  // With no timer started, the other saber's power stays kNone.
  if (!MainSabre) return;
  if (!PowerAbilityElectric.empty()) electric_ = eng::AudioClip::Get(PowerAbilityElectric);
  if (!PowerAbilityForcePunch.empty()) push_ = eng::AudioClip::Get(PowerAbilityForcePunch);
  for (auto& o : {doubleSabreApp, forceEclair, forceEclairPower, forcePunch, forcePunchPower})
    if (o) o->SetActive(false);
  InvokeRepeating([this] { PowerRandom(); }, 1, 1);
}

void lightsab::OnStep() {
  timeFirsAtt += 1;
  Cooldown -= 1;
  Steer(rb.get(), maniment);
  // The double blade gets this push on top of the usual steering.
  if (DoubleActive && rb)
    rb->AddForceAtPosition(direction * kDoubleImpulse * eng::Time::kFixedStep, rb->position(), eng::ForceMode::Impulse);
  ReadAim();
  ArmAndRelease(Cooldown <= 0);
  // Cooldown is set to 10 after this point in the step, so the box goes off nine steps after the
  // move. Strike switches it on again for the next use.
  if (MainSabre && Cooldown == 1 && forceEclairPower)
    if (auto* box = forceEclairPower->GetComponent<eng::BoxCollider>()) box->SetEnabled(false);
  if (FiringGateOpen()) PowerMove();
}

void lightsab::PowerRandom() {
  // A stored power is kept until spent. Otherwise two of the fifteen numbers give one, about once
  // in 7.5 draws on average.
  if (power != kNone) return;
  int drawn = engine().random.Range(0, kPowers);
  if (drawn == kLightning) {
    power = drawn;
    if (forceEclair) forceEclair->SetActive(true);
    Play(electric_, 0.2f);
  } else if (drawn == kPush) {
    power = drawn;
    if (forcePunch) forcePunch->SetActive(true);
    Play(push_, 0.6f);
  }
}

void lightsab::PowerMove() {
  PlayPowerAbility();
  Cooldown = kCooldown;
  directionChosen = false;
  if (!MainSabre) return;
  Toggle();
  SpendPower();
}

void lightsab::Toggle() {
  DoubleActive = !DoubleActive;
  const Form& form = DoubleActive ? kDouble : kSingle;
  blade->SetOffset(form.offset);
  blade->SetSize(form.size);
  if (DoubleActive) {
    AutreSabre->SetActive(false);
  } else {
    // Brought to the main saber's pose before it is shown, so it does not reappear where it was
    // put away.
    AutreSabre->transform().SetWorldPose(transform().Position(), transform().Rotation());
    AutreSabre->SetActive(true);
  }
  doubleSabreApp->SetActive(DoubleActive);
  // Damage comes from the loaded fields, while the knock-back values and hinge limit come from the
  // form table.
  saberStat->DAMAGE = DoubleActive ? doubleDamage : singleDamage;
  saberStat->chocpowerMember = form.member;
  saberStat->chocpowerSmallMember = form.smallMember;
  saberStat->chocpowerWeapon = form.weapon;
  mainHing->SetLimits(-form.limit, form.limit);
}

void lightsab::SpendPower() {
  if (power == kNone) return;
  eng::Vec2 along = PowerOrDefault();
  // An aim angle of 90 degrees leaves the effect unturned.
  float angle = AngleOf(along) - 90;
  eng::Vec2 at = rb ? rb->position() : transform().Position();
  if (power == kLightning) {
    // Hides the sign that a power is waiting; its separate Power object does the striking.
    forceEclair->SetActive(false);
    Strike(forceEclairPower.get(), at, angle);
    Play(electric_, 0.7f);
  } else {
    forcePunch->SetActive(false);
    Strike(forcePunchPower.get(), at, angle);
    Play(push_, 0.8f);
  }
  // Lets PowerRandom draw again.
  power = kNone;
}

void lightsab::Strike(eng::GameObject* effect, eng::Vec2 at, float degrees) {
  if (auto* box = effect->GetComponent<eng::BoxCollider>()) box->SetEnabled(true);
  // Switched off first so an effect still showing from an earlier strike starts afresh at the new
  // place.
  effect->SetActive(false);
  Launch(effect, at, degrees, {});
}

void lightsab::Play(const eng::AudioClip* clip, float volume) const {
  if (source && clip) source->PlayOneShot(clip, volume);
}

void lightsab::DoAttack() {
  PowerMove();
}
