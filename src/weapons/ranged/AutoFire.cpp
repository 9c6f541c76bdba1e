/*
 * Decides when a gun's next bullet leaves and sends it from a pool with impulse, flash and sound.
 * Load fills the pool and Start hides its bullets. After that Count advances the two counters and
 * Step tests them, restarting the cooldown when a shot is due.
 */
#include "weapons/ranged/AutoFire.h"

#include <cmath>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"

namespace {
// The current value goes in as the default and out changes only on a successful read; fractions
// are cut, so 40.9 gives 40.
void ReadSteps(eng::FieldReader& fields, const char* key, int& out, float min) {
  float steps = float(out);
  if (fields.ReadNumber(key, steps, min, 10000)) out = int(steps);
}
}  // namespace

void AutoFire::Load(eng::FieldReader& fields, bool required) {
  fields.ReadNumber("Speed", Speed, 0, 1000);
  fields.ReadPoint("BulletSpeed", BulletSpeed, 1000);
  ReadSteps(fields, "interval", interval, 1);
  ReadSteps(fields, "reload", reload, 0);
  fields.ReadObject("effectSkill", effectSkill);
  fields.Read("PowerAbility", PowerAbility);
  std::vector<std::string> paths;
  if (fields.Read("arrow", paths))
    for (size_t i = 0; i < paths.size(); ++i) {
      eng::GameObject* bullet = fields.Resolve(paths[i]);
      if (!bullet) fields.Fail("arrow[" + std::to_string(i) + "]", "no bullet object at path '" + paths[i] + "'");
      arrow.Add(bullet);
    }
  if (required && arrow.elements().empty()) fields.Fail("arrow", "expected the list of the gun's bullets");
}

void AutoFire::Start(eng::Ref<eng::AudioSource> source) {
  source_ = source;
  if (!PowerAbility.empty()) clip_ = eng::AudioClip::Get(PowerAbility);
  for (const auto& bullet : arrow.elements())
    if (bullet) bullet->SetActive(false);
}

void AutoFire::Count(eng::Vec2 gunAt) {
  arrow.ReturnStrays(gunAt);
  CoolDownShoot += 1;
  if (ReloadTime > 0) ReloadTime -= 1;
}

eng::Vec2 AutoFire::Impulse(eng::Vec2 along, float speed) const {
  // The barrel direction turned a quarter left: along (1, 0) with speed 10 and BulletSpeed.x 2
  // gives (10, 2).
  eng::Vec2 side{-along.y, along.x};
  return along * speed + side * BulletSpeed.x;
}

void AutoFire::Flash(eng::GameObject* effect, eng::Vec2 at, float facing) {
  if (!effect) return;
  effect->SetActive(false);
  effect->transform().SetWorldPose(at, facing);
  effect->SetActive(true);
}

float AutoFire::Facing(const eng::GameObject& shooter, eng::Vec2 along) {
  // Mirrored drawings point backwards along their axis.
  float degrees = std::atan2(along.y, along.x) * 57.29578f;
  // A mirrored shooter aiming at (-1, 0) gets 180 + 180 = 360 degrees, the same as no turn.
  return shooter.transform().LossyScale().x < 0 ? degrees + 180 : degrees;
}

eng::GameObject* AutoFire::Step(bool started, bool aiming, eng::Vec2 muzzle, eng::Vec2 along, float facing) {
  // The cooldown also counts while the gun is not aimed, so after a long enough pause the first
  // shot comes at once.
  if (!started || !aiming || (reload > 0 && ReloadTime > 0) || CoolDownShoot < interval) return nullptr;
  // Restarted before the pool is asked: with no bullet free, the next try waits a full interval,
  // and neither flash, sound nor magazine count follows.
  CoolDownShoot = 0;
  eng::GameObject* bullet = arrow.Shoot(muzzle, facing, Impulse(along, Speed));
  if (!bullet) return nullptr;
  Flash(effectSkill.get(), muzzle, facing);
  if (source_ && clip_) source_->PlayOneShot(clip_);
  shotsFired += 1;
  ShootNumber += 1;
  if (ShootNumber >= kMagazine) {
    ShootNumber = 0;
    ReloadTime = reload;
  }
  return bullet;
}
