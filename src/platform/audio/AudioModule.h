#pragma once

namespace eng {

class AudioSystem;
class Engine;

// Adds AudioSource to the component registry.
void RegisterAudioComponents();
// Adds the audio system; headless (or without a device) it plays silently. Reads every sound recipe
// now, so a malformed one stops start-up; with a device the clips are also synthesised now.
AudioSystem* InstallAudio(Engine& engine, bool headless);

}  // namespace eng
