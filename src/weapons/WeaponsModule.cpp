/*
 * Gives the global component registry a text name for each component type of the weapon side:
 * blades, pets, special, ranged and thrown weapons and their projectiles. The work is one flat run
 * of Add calls, with no branch and no state of its own; the result lives in the registry that
 * Global() returns. Each call pairs a class with a string spelled exactly like it. A new component
 * therefore needs two edits here, its include and its Add line.
 */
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
#include "weapons/special/Baguette.h"
#include "weapons/special/EnergyBlade.h"
#include "weapons/special/Guitarre.h"
#include "weapons/special/InfinityGauntlet.h"
#include "weapons/special/IronHand.h"
#include "weapons/special/MeteoreApparition.h"
#include "weapons/special/Pioche.h"
#include "weapons/special/Portal.h"
#include "weapons/special/PortalGun.h"
#include "weapons/special/RedLook.h"
#include "weapons/special/grappin.h"
#include "weapons/special/teleport.h"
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
#include "weapons/thrown/Arc.h"
#include "weapons/thrown/Boomerang.h"
#include "weapons/thrown/Encre.h"
#include "weapons/thrown/IceCream.h"
#include "weapons/thrown/Lancier.h"
#include "weapons/thrown/Pinceau.h"
#include "weapons/thrown/Shuriken.h"
#include "weapons/thrown/solidEncre.h"

// The compiler checks the type in angle brackets but not the string beside it. A call such as
// Add<Gun>("Gnu") would still build and file Gun under the wrong name, so a renamed class needs
// both halves changed together.
void RegisterWeaponsComponents() {
  // Bound by reference so that the calls below work on the shared registry itself; plain auto
  // would ask for a copy.
  auto& registry = eng::ComponentRegistry::Global();
  registry.Add<CollisionWeapon>("CollisionWeapon");
  registry.Add<AutoDestroy>("AutoDestroy");
  registry.Add<Sword>("Sword");
  // ChainSaw derives from Sword, and still has an entry of its own, because an entry stands for
  // one concrete type.
  registry.Add<ChainSaw>("ChainSaw");
  registry.Add<Hammer>("Hammer");
  // FireBlade adds no member to Hammer; this separate type and name are what tell the two apart
  // here.
  registry.Add<FireBlade>("FireBlade");
  // The string follows the letter case of the class, so the lower-case names in this list are
  // deliberate matches and not free text.
  registry.Add<katana>("katana");
  // Despite its name this one extends katana, not FireBlade, so a change to katana reaches it.
  registry.Add<FireBlade2>("FireBlade2");
  registry.Add<GayNhuY>("GayNhuY");
  // Bouclier and BusterSword share the base BashWeapon, which has no entry: it only supplies
  // common steps. BashMove has none either, being a plain member object and not a component.
  registry.Add<Bouclier>("Bouclier");
  registry.Add<BusterSword>("BusterSword");
  registry.Add<Hache>("Hache");
  // Hache also reads a field with the key "Montagne". That key names an object of the axe, while
  // this string names a component type.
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
  // Special weapons and what they place.
  registry.Add<Guitarre>("Guitarre");
  registry.Add<EnergyBlade>("EnergyBlade");
  registry.Add<InfinityGauntlet>("InfinityGauntlet");
  registry.Add<MeteoreApparition>("MeteoreApparition");
  registry.Add<IronHand>("IronHand");
  registry.Add<Baguette>("Baguette");
  registry.Add<teleport>("teleport");
  registry.Add<Pioche>("Pioche");
  registry.Add<grappin>("grappin");
  registry.Add<PortalGun>("PortalGun");
  registry.Add<Portal>("Portal");
  registry.Add<RedLook>("RedLook");
  // Ranged weapons and their projectiles.
  registry.Add<arrow>("arrow");
  registry.Add<explosion>("explosion");
  registry.Add<BombExplosion>("BombExplosion");
  registry.Add<BombEffector>("BombEffector");
  // Header, class and string all share this spelling; correcting one alone would break the match.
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
  // Thrown weapons and what they launch.
  registry.Add<Arc>("Arc");
  registry.Add<Shuriken>("Shuriken");
  registry.Add<Boomerang>("Boomerang");
  registry.Add<Lancier>("Lancier");
  registry.Add<IceCream>("IceCream");
  registry.Add<Pinceau>("Pinceau");
  registry.Add<Encre>("Encre");
  registry.Add<solidEncre>("solidEncre");
}
