#include "weapons/WeaponsModule.h"

#include "platform/core/ComponentRegistry.h"
#include "weapons/AutoDestroy.h"
#include "weapons/ChainSaw.h"
#include "weapons/CollisionWeapon.h"
#include "weapons/FireBlade.h"
#include "weapons/FireBlade2.h"
#include "weapons/Hammer.h"
#include "weapons/Sword.h"
#include "weapons/katana.h"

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
