/*
 * Builds a runnable game on an engine in four stages: platform systems, component classes, one
 * lasting toast object, then scenes and screens. The component functions take no engine; the
 * arena's, for one, fills a registry shared by the whole process. No scene is loaded directly
 * here: the story sim, for instance, calls LoadScene itself afterwards.
 */
#include "app/GameSetup.h"

#include "app/DemoScene.h"
#include "app/GalleryScene.h"
#include "arena/ArenaModule.h"
#include "collection/CollectionModule.h"
#include "duel/DuelModule.h"
#include "platform/audio/AudioModule.h"
#include "platform/core/Engine.h"
#include "platform/input/InputModule.h"
#include "platform/net/NetModule.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/PlatformServicesModule.h"
#include "platform/services/ToastOverlay.h"
#include "platform/ui/UiModule.h"
#include "screens/ScreensModule.h"
#include "services/ServicesModule.h"
#include "session/SessionModule.h"
#include "survival/SurvivalModule.h"
#include "weapons/WeaponsModule.h"

namespace skirmora {

void InstallGame(eng::Engine& engine, bool headless) {
  // Frame order follows the order systems are added: input first, then physics, UI, sound, drawing.
  eng::InstallInput(engine, headless);
  eng::InstallPhysics(engine);
  eng::InstallNet(engine);
  eng::InstallUi(engine);
  eng::InstallAudio(engine, headless);
  eng::InstallPlatformServices(engine);
  eng::InstallRender(engine, eng::RenderOptions{.headless = headless});

  eng::RegisterPhysicsComponents();
  eng::RegisterRenderComponents();
  eng::RegisterUiComponents();
  eng::RegisterAudioComponents();
  RegisterSessionComponents();
  RegisterServicesComponents();
  RegisterWeaponsComponents();
  RegisterArenaComponents();
  RegisterDuelComponents();
  RegisterSurvivalComponents();
  RegisterScreensComponents();
  RegisterCollectionComponents();

  // Created once here rather than by a scene, so it needs DontDestroyOnLoad; a scene change would
  // otherwise take the toast overlay away with the old scene.
  eng::GameObject* toasts = engine.CreateObject("Toasts");
  toasts->DontDestroyOnLoad();
  toasts->AddComponent<eng::ToastOverlay>();

  RegisterDemoScene(engine);
  RegisterGalleryScene(engine);
  RegisterDuelScenes(engine);
  InstallScreens(engine);
}

}  // namespace skirmora
