#pragma once

namespace eng {

class Engine;
class EventSystem;

// Adds Canvas, UiRect, Panel, UiImage, RawImage, Label, Button, SafeArea, Animator and Figure to the
// component registry.
void RegisterUiComponents();
// Adds the event system and the tween system. Install it after the input system: the event system
// reads the touches that input gathered in the same frame.
EventSystem* InstallUi(Engine& engine);

}  // namespace eng
