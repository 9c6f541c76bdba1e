#pragma once
#include <string>

#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"
#include "weapons/ProjectilePool.h"

namespace eng {
class AudioClip;
class AudioSource;
class FieldReader;
class GameObject;
}  // namespace eng

// The gun family's fire while the stick is held: a shot every `interval` steps, and for guns with
// a magazine a pause of `reload` steps after every 4 shots. Each gun owns one and tells it each
// step whether it may fire; the shot itself leaves the muzzle along the barrel.
class AutoFire {
 public:
  static constexpr int kMagazine = 4;

  // Template values.
  float Speed = 0;                        // bullet impulse along the barrel
  eng::Vec2 BulletSpeed;                  // x: the shot's sideways impulse
  int interval = 40;                      // steps between shots
  int reload = 0;                         // steps of pause after a magazine; 0 for guns that never reload
  eng::Ref<eng::GameObject> effectSkill;  // muzzle flash
  std::string PowerAbility;               // the shot's sound

  // State.
  ProjectilePool arrow;   // the bullets
  int CoolDownShoot = 0;  // steps since the last shot
  int ShootNumber = 0;
  int ReloadTime = 0;
  int shotsFired = 0;

  // Reads the fields above and the bullets, "arrow", as a list of object paths.
  void Load(eng::FieldReader& fields, bool required = true);
  void Start(eng::Ref<eng::AudioSource> source);
  // The step's counters (CoolDownShoot up, ReloadTime down to 0); bullets that flew out of the
  // world from the gun at `gunAt` go back to the pool.
  void Count(eng::Vec2 gunAt);
  // Fires when the gun has run for 100 steps, is aimed and is due. Returns the bullet.
  eng::GameObject* Step(bool started, bool aiming, eng::Vec2 muzzle, eng::Vec2 along, float facing);

  // The impulse of a shot of this speed along the barrel.
  eng::Vec2 Impulse(eng::Vec2 along, float speed) const;
  static void Flash(eng::GameObject* effect, eng::Vec2 at, float facing);
  // The world rotation that points a shot of `shooter`'s (mirrored or not) along `along`.
  static float Facing(const eng::GameObject& shooter, eng::Vec2 along);

 private:
  eng::Ref<eng::AudioSource> source_;
  const eng::AudioClip* clip_ = nullptr;
};
