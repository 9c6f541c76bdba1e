#pragma once

namespace eng {
class Engine;
}

namespace skirmora {

// The scene "gallery": every UI widget, sprite, line, particle effect, text sample, tween easing,
// an animator and the stick figure on one screen, to see the toolkit at a glance. The driver
// script content/scripts/gallery.txt presses through it. Needs the render, input and UI systems
// and their components registered.
void RegisterGalleryScene(eng::Engine& engine);

}  // namespace skirmora
