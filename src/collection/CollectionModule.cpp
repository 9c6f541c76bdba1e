#include "collection/CollectionModule.h"

#include "collection/SlotMachine.h"
#include "collection/UIFreeChestManager.h"
#include "collection/UILogin7Day.h"
#include "platform/core/ComponentRegistry.h"

void RegisterCollectionComponents() {
  auto& r = eng::ComponentRegistry::Global();
  r.Add<SlotMachine>("SlotMachine");
  r.Add<UIFreeChestManager>("UIFreeChestManager");
  r.Add<UILogin7Day>("UILogin7Day");
}
