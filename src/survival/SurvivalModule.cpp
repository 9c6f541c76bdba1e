#include "survival/SurvivalModule.h"

#include "platform/core/ComponentRegistry.h"
#include "survival/AISurvival.h"
#include "survival/ContentMapSurvival.h"
#include "survival/ItemSurvival.h"
#include "survival/MapSurvivalManager.h"
#include "survival/skinad.h"

void RegisterSurvivalComponents() {
  auto& r = eng::ComponentRegistry::Global();
  r.Add<MapSurvivalManager>("MapSurvivalManager");
  r.Add<ContentMapSurvival>("ContentMapSurvival");
  r.Add<AISurvival>("AISurvival");
  r.Add<ItemSurvival>("ItemSurvival");
  r.Add<skinad>("skinad");
  MapSurvivalManager::WaveTable(MapSurvivalManager{}.textCustomMap);
}
