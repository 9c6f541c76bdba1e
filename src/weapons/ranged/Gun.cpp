/*
 * Runs the pistol step by step: the shared counters and aim first, then ordinary fire, the ready
 * sign, and last the big shot if the gate is open. The big shot restarts the cooldown, launches
 * the first BigShotCount() bullets of the fan and kicks the gun back. DoAttack takes the same path
 * without asking the gate.
 */
#include "weapons/ranged/Gun.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"

namespace {
// Degrees, paired by index with SuperBullet: a count of 3 uses 0, 10 and -10.
constexpr float kFan[] = {0, 10, -10, 20, -20};
}  // namespace

void Gun::Load(eng::FieldReader& fields) {
  fire.interval = kInterval;
  fire.reload = kReload;
  // Read first, because both the ordinary fire's loading and BigShotCount() depend on it.
  fields.Read("isArmBlade", isArmBlade);
  LoadGun(fields, !isArmBlade, "gun");
  static const char* names[] = {"SuperBullet", "SuperBullet1", "SuperBullet2", "SuperBullet3", "SuperBullet4"};
  int needed = BigShotCount();
  for (int i = 0; i < 5; ++i) {
    fields.ReadObject(names[i], SuperBullet[i]);
    // Only the bullets this gun will launch are required; the rest of the five may be left out.
    if (i < needed && !SuperBullet[i]) fields.Fail(names[i], "expected a big-shot bullet of the gun");
  }
}

void Gun::OnCreated() {
  GunWeapon::OnCreated();
  for (auto& bullet : SuperBullet)
    if (bullet) bullet->SetActive(false);
}

void Gun::OnStep() {
  BeginStep();
  // The big shot's lock lasts one step.
  if (rb && rb->constraints() != eng::RigidbodyConstraints::None) rb->SetConstraints(eng::RigidbodyConstraints::None);
  if (!isArmBlade) {
    eng::Vec2 along = Along();
    // An ordinary shot kicks half as hard as the big one, which uses the full speed.
    if (fire.Step(timeFirsAtt > 100, direction != eng::Vec2{}, Muzzle(), along, AutoFire::Facing(gameObject(), along)))
      Recoil(speed / 2 * eng::Time::kFixedStep);
  }
  ShowReady(Cooldown <= 0);
  // Comes after the unlocking above, so the rotation lock BigShot sets holds until the next step
  // lifts it.
  if (FiringGateOpen()) BigShot();
}

void Gun::BigShot() {
  directionChosen = false;
  PlayBigShot();
  Cooldown = kCooldown;
  eng::Vec2 along = Along(), at = Muzzle();
  AutoFire::Flash(fire.effectSkill.get(), at, AutoFire::Facing(gameObject(), along));
  for (int i = 0; i < BigShotCount(); ++i) {
    eng::GameObject* bullet = SuperBullet[i].get();
    if (!bullet) continue;
    eng::Vec2 way = along.Rotated(kFan[i]);
    bullet->SetActive(false);
    // With fire.Speed at 10 each big bullet gets 15.
    Launch(bullet, at, AutoFire::Facing(gameObject(), way), fire.Impulse(way, fire.Speed * kBigShotFactor));
  }
  FreezeRotation(rb.get(), true);
  Recoil(speed * eng::Time::kFixedStep);
}

void Gun::DoAttack() {
  BigShot();
}
