/*
 * Makes the arena's component classes available to content by name. Each Add pairs a class with
 * the string that content gives as an object's component type, in the one registry the whole
 * process shares, so no engine has to be passed in. InstallGame calls this before it registers the
 * scenes.
 */
#include "arena/ArenaModule.h"

#include "arena/BlockDes.h"
#include "arena/BlockMove.h"
#include "arena/CloudMove.h"
#include "arena/CopieSprite.h"
#include "arena/GroundRung.h"
#include "arena/HazardDamage.h"
#include "arena/LazeController.h"
#include "arena/MontagneApp.h"
#include "arena/MovibleObject.h"
#include "arena/Parralax.h"
#include "arena/Roate3D.h"
#include "arena/Rotate.h"
#include "arena/TimeBomb.h"
#include "arena/TimerManager.h"
#include "arena/Trap.h"
#include "arena/WaterMovement.h"
#include "arena/appTimeOrCol.h"
#include "arena/ball.h"
#include "arena/banana.h"
#include "arena/blockrepul.h"
#include "arena/chutebloc.h"
#include "arena/electricity.h"
#include "arena/makeview.h"
#include "arena/suiveur.h"
#include "arena/teleportable.h"
#include "arena/waveModulation.h"
#include "platform/core/ComponentRegistry.h"
// Enemy spawner, binding hit, station, ground jet.
#include "arena/ChargedCrystal.h"
#include "arena/Createrrain.h"
#include "arena/GareManager.h"
#include "arena/PropulseurPosition.h"
#include "arena/disemblr.h"

void RegisterArenaComponents() {
  auto& registry = eng::ComponentRegistry::Global();
  // The strings repeat the class names letter for letter, odd spellings such as Parralax and
  // Roate3D included. Content refers to the strings, so when a class is renamed, either its string
  // stays as it is or the content that uses it changes as well.
  registry.Add<BlockMove>("BlockMove");
  registry.Add<chutebloc>("chutebloc");
  registry.Add<BlockDes>("BlockDes");
  registry.Add<Trap>("Trap");
  registry.Add<TimeBomb>("TimeBomb");
  registry.Add<LazeController>("LazeController");
  registry.Add<TimerManager>("TimerManager");
  registry.Add<HazardDamage>("HazardDamage");
  registry.Add<MovibleObject>("MovibleObject");
  registry.Add<blockrepul>("blockrepul");
  registry.Add<banana>("banana");
  registry.Add<ball>("ball");
  registry.Add<CopieSprite>("CopieSprite");
  registry.Add<makeview>("makeview");
  registry.Add<CloudMove>("CloudMove");
  registry.Add<electricity>("electricity");
  registry.Add<teleportable>("teleportable");
  registry.Add<WaterMovement>("WaterMovement");
  registry.Add<GroundRung>("GroundRung");
  registry.Add<Rotate>("Rotate");
  registry.Add<Parralax>("Parralax");
  registry.Add<waveModulation>("waveModulation");
  registry.Add<suiveur>("suiveur");
  registry.Add<MontagneApp>("MontagneApp");
  registry.Add<appTimeOrCol>("appTimeOrCol");
  registry.Add<Roate3D>("Roate3D");
  registry.Add<Createrrain>("Createrrain");
  registry.Add<disemblr>("disemblr");
  // ChargedCrystal depends on disemblr: its Load refuses a spark that does not carry one, so both
  // names have to stay registered for a crystal to load from content.
  registry.Add<ChargedCrystal>("ChargedCrystal");
  registry.Add<GareManager>("GareManager");
  registry.Add<PropulseurPosition>("PropulseurPosition");
}
