#include "weapons/WeaponsModule.h"

#include "platform/core/ComponentRegistry.h"
#include "weapons/AutoDestroy.h"
#include "weapons/CollisionWeapon.h"
#include "weapons/melee/ChainSaw.h"
#include "weapons/melee/FireBlade.h"
#include "weapons/melee/FireBlade2.h"
#include "weapons/melee/Hammer.h"
#include "weapons/melee/Sword.h"
#include "weapons/melee/katana.h"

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
}
