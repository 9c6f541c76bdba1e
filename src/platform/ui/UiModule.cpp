/*
 * Makes the UI component types available by name and adds the UI systems to an engine.
 * Registration goes to the global registry and takes no engine, while installation is done per
 * engine.
 */
#include "platform/ui/UiModule.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Figure.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Tweens.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace eng {

void RegisterUiComponents() {
  ComponentRegistry& r = ComponentRegistry::Global();
  r.Add<Canvas>("Canvas");
  r.Add<UiRect>("UiRect");
  r.Add<Panel>("Panel");
  r.Add<UiImage>("UiImage");
  r.Add<RawImage>("RawImage");
  r.Add<Label>("Label");
  r.Add<Button>("Button");
  r.Add<SafeArea>("SafeArea");
  r.Add<Animator>("Animator");
  r.Add<Figure>("Figure");
}

EventSystem* InstallUi(Engine& engine) {
  // Only the event system is returned; tweens are reached through Tweens::Get(), which depends on
  // this call.
  engine.AddSystem<Tweens>();
  return engine.AddSystem<EventSystem>();
}

}  // namespace eng
