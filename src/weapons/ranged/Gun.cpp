#include "weapons/ranged/Gun.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"

namespace {
constexpr float kFan[] = {0, 10, -10, 20, -20};
}  // namespace

void Gun::Load(eng::FieldReader& fields) {
  WeaponBehaviour::Load(fields);
  fire.interval = kInterval;
  fire.reload = kReload;
  fields.Read("isArmBlade", isArmBlade);
  fire.Load(fields, !isArmBlade);
  static const char* names[] = {"SuperBullet", "SuperBullet1", "SuperBullet2", "SuperBullet3", "SuperBullet4"};
  int needed = BigShotCount();
  for (int i = 0; i < 5; ++i) {
    fields.ReadObject(names[i], SuperBullet[i]);
    if (i < needed && !SuperBullet[i]) fields.Fail(names[i], "expected a big-shot bullet of the gun");
  }
  fields.ReadNumber("speed", speed, -1000, 1000);
  fields.Read("PowerAbilityBigShot", PowerAbilityBigShot);
  if (!positionCenter || !positionDirection)
    fields.Fail("positionDirection", "expected the gun's grip (positionCenter) and muzzle (positionDirection)");
}

void Gun::OnCreated() {
  WeaponBehaviour::OnCreated();
  fire.Start(source);
  for (auto& bullet : SuperBullet)
    if (bullet) bullet->SetActive(false);
  if (!PowerAbilityBigShot.empty()) bigShotClip_ = eng::AudioClip::Get(PowerAbilityBigShot);
}

eng::Vec2 Gun::Muzzle() const {
  return positionDirection->transform().Position();
}

void Gun::Kick(float distance) {
  if (rb && Power != eng::Vec2{}) rb->MovePosition(rb->position() - Power * distance);
}

void Gun::OnStep() {
  timeFirsAtt += 1;
  Cooldown -= 1;
  fire.Count(transform().Position());
  Steer(rb.get(), maniment);
  ReadAim();
  ArmAndRelease(Cooldown <= 0);
  // The big shot's lock lasts one step.
  if (rb && rb->constraints() != eng::RigidbodyConstraints::None) rb->SetConstraints(eng::RigidbodyConstraints::None);
  if (!isArmBlade) {
    eng::Vec2 along = Along();
    if (fire.Step(timeFirsAtt > 100, direction != eng::Vec2{}, Muzzle(), along, AutoFire::Facing(gameObject(), along)))
      Kick(speed / 2 * eng::Time::kFixedStep);
  }
  ShowReady(Cooldown <= 0);
  if (FiringGateOpen()) BigShot();
}

void Gun::PlayBigShot() {
  powerMovesFired += 1;
  if (source && bigShotClip_) source->PlayOneShot(bigShotClip_);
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
    Launch(bullet, at, AutoFire::Facing(gameObject(), way), fire.Impulse(way, fire.Speed * kBigShotFactor));
  }
  FreezeRotation(rb.get(), true);
  Kick(speed * eng::Time::kFixedStep);
}

void Gun::DoAttack() {
  BigShot();
}
