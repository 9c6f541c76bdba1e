#include "arena/ArenaModule.h"

#include "arena/BlockDes.h"
#include "arena/BlockMove.h"
#include "arena/HazardDamage.h"
#include "arena/LazeController.h"
#include "arena/MeteoreApparition.h"
#include "arena/TimeBomb.h"
#include "arena/TimerManager.h"
#include "arena/Trap.h"
#include "arena/chutebloc.h"
#include "platform/core/ComponentRegistry.h"

void RegisterArenaComponents() {
  auto& registry = eng::ComponentRegistry::Global();
  registry.Add<BlockMove>("BlockMove");
  registry.Add<chutebloc>("chutebloc");
  registry.Add<BlockDes>("BlockDes");
  registry.Add<Trap>("Trap");
  registry.Add<TimeBomb>("TimeBomb");
  registry.Add<LazeController>("LazeController");
  registry.Add<MeteoreApparition>("MeteoreApparition");
  registry.Add<TimerManager>("TimerManager");
  registry.Add<HazardDamage>("HazardDamage");
}
