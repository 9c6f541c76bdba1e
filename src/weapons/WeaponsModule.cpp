#include "weapons/WeaponsModule.h"

#include "platform/core/ComponentRegistry.h"
#include "weapons/AutoDestroy.h"
#include "weapons/CollisionWeapon.h"
#include "weapons/melee/Boot.h"
#include "weapons/melee/Bouclier.h"
#include "weapons/melee/BusterSword.h"
#include "weapons/melee/ChainSaw.h"
#include "weapons/melee/Faux.h"
#include "weapons/melee/FireBlade.h"
#include "weapons/melee/FireBlade2.h"
#include "weapons/melee/Gauntlet.h"
#include "weapons/melee/GayNhuY.h"
#include "weapons/melee/Hache.h"
#include "weapons/melee/Hammer.h"
#include "weapons/melee/Knife.h"
#include "weapons/melee/Lance.h"
#include "weapons/melee/Montagne.h"
#include "weapons/melee/SCi.h"
#include "weapons/melee/Sword.h"
#include "weapons/melee/Yoyo.h"
#include "weapons/melee/katana.h"
#include "weapons/melee/lightsab.h"
#include "weapons/melee/teleportKnife.h"
#include "weapons/pets/BulletPetChyaotze.h"
#include "weapons/pets/BulletPetDrone3.h"
#include "weapons/pets/BulletPetDrone4.h"
#include "weapons/pets/BulletPetPuer.h"
#include "weapons/pets/BulletPetUlong.h"
#include "weapons/pets/PetMenuMove.h"
#include "weapons/pets/PetMove.h"
// Ranged weapons and their projectiles.
#include "weapons/ranged/Bazouka.h"
#include "weapons/ranged/BombEffector.h"
#include "weapons/ranged/BombExplosion.h"
#include "weapons/ranged/BulletLeblanc.h"
#include "weapons/ranged/BulletQuyKiem.h"
#include "weapons/ranged/BulletTeemo.h"
#include "weapons/ranged/Gun.h"
#include "weapons/ranged/GunLeblanc.h"
#include "weapons/ranged/GunTeemo.h"
#include "weapons/ranged/Megaman.h"
#include "weapons/ranged/Sniper.h"
#include "weapons/ranged/Unicorn.h"
#include "weapons/ranged/arrow.h"
#include "weapons/ranged/bomb.h"
#include "weapons/ranged/explosion.h"
#include "weapons/ranged/explsionActiveKnockBack.h"

void RegisterWeaponsComponents() {
  auto& registry = eng::ComponentRegistry::Global();
  registry.Add<CollisionWeapon>("CollisionWeapon");
  registry.Add<AutoDestroy>("AutoDestroy");
  registry.Add<Sword>("Sword");
  registry.Add<ChainSaw>("ChainSaw");
  registry.Add<Hammer>("Hammer");
  registry.Add<FireBlade>("FireBlade");
  registry.Add<katana>("katana");
  registry.Add<FireBlade2>("FireBlade2");
  registry.Add<GayNhuY>("GayNhuY");
  registry.Add<Bouclier>("Bouclier");
  registry.Add<BusterSword>("BusterSword");
  registry.Add<Hache>("Hache");
  registry.Add<Montagne>("Montagne");
  registry.Add<Lance>("Lance");
  registry.Add<Knife>("Knife");
  registry.Add<teleportKnife>("teleportKnife");
  registry.Add<Faux>("Faux");
  registry.Add<SCi>("SCi");
  registry.Add<Gauntlet>("Gauntlet");
  registry.Add<Boot>("Boot");
  registry.Add<Yoyo>("Yoyo");
  registry.Add<lightsab>("lightsab");
  registry.Add<PetMove>("PetMove");
  registry.Add<PetMenuMove>("PetMenuMove");
  registry.Add<BulletPetDrone3>("BulletPetDrone3");
  registry.Add<BulletPetDrone4>("BulletPetDrone4");
  registry.Add<BulletPetUlong>("BulletPetUlong");
  registry.Add<BulletPetPuer>("BulletPetPuer");
  registry.Add<BulletPetChyaotze>("BulletPetChyaotze");
  // Ranged weapons and their projectiles.
  registry.Add<arrow>("arrow");
  registry.Add<explosion>("explosion");
  registry.Add<BombExplosion>("BombExplosion");
  registry.Add<BombEffector>("BombEffector");
  registry.Add<explsionActiveKnockBack>("explsionActiveKnockBack");
  registry.Add<BulletLeblanc>("BulletLeblanc");
  registry.Add<BulletTeemo>("BulletTeemo");
  registry.Add<BulletQuyKiem>("BulletQuyKiem");
  registry.Add<Gun>("Gun");
  registry.Add<GunLeblanc>("GunLeblanc");
  registry.Add<GunTeemo>("GunTeemo");
  registry.Add<Sniper>("Sniper");
  registry.Add<Unicorn>("Unicorn");
  registry.Add<Megaman>("Megaman");
  registry.Add<Bazouka>("Bazouka");
  registry.Add<bomb>("bomb");
}
