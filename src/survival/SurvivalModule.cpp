/*
 * Ties the component names to their classes, then parses the default wave table while registering.
 */
#include "survival/SurvivalModule.h"

#include "platform/core/ComponentRegistry.h"
#include "survival/AISurvival.h"
#include "survival/ContentMapSurvival.h"
#include "survival/ItemSurvival.h"
#include "survival/LoadSkinBossSurvival.h"
#include "survival/MapSurvivalManager.h"
#include "survival/SurvivorMapGeneration.h"
#include "survival/skinad.h"

void RegisterSurvivalComponents() {
  auto& r = eng::ComponentRegistry::Global();
  r.Add<MapSurvivalManager>("MapSurvivalManager");
  r.Add<ContentMapSurvival>("ContentMapSurvival");
  r.Add<AISurvival>("AISurvival");
  r.Add<ItemSurvival>("ItemSurvival");
  r.Add<skinad>("skinad");
  r.Add<LoadSkinBossSurvival>("LoadSkinBossSurvival");
  r.Add<SurvivorMapGeneration>("SurvivorMapGeneration");
  // A temporary manager supplies the default path. WaveTable keeps the rows by path, so a manager
  // loaded later with that path reuses them.
  MapSurvivalManager::WaveTable(MapSurvivalManager{}.textCustomMap);
}
