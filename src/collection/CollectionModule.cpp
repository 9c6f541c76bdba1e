/*
 * Adds the collection screens' components to the global component registry, each under a string
 * equal to its class name. It must run before anything looks these names up there, as filling the
 * registry is all it does.
 */
#include "collection/CollectionModule.h"

#include "collection/CreateProfile.h"
#include "collection/ShopManager.h"
#include "collection/SlotMachine.h"
#include "collection/UICharacterElement.h"
#include "collection/UICharacterManager.h"
#include "collection/UIFreeChestManager.h"
#include "collection/UILogin7Day.h"
#include "collection/UIPetElement.h"
#include "collection/UIWeaponElement.h"
#include "collection/UIWingElement.h"
#include "platform/core/ComponentRegistry.h"

void RegisterCollectionComponents() {
  auto& r = eng::ComponentRegistry::Global();
  r.Add<SlotMachine>("SlotMachine");
  r.Add<UIFreeChestManager>("UIFreeChestManager");
  r.Add<UILogin7Day>("UILogin7Day");
  r.Add<UICharacterManager>("UICharacterManager");
  r.Add<UICharacterElement>("UICharacterElement");
  r.Add<UIWeaponElement>("UIWeaponElement");
  r.Add<UIWingElement>("UIWingElement");
  r.Add<UIPetElement>("UIPetElement");
  r.Add<CreateProfile>("CreateProfile");
  r.Add<ShopManager>("ShopManager");
}
