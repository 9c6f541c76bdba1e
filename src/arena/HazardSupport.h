#pragma once
#include <string>

namespace eng {
class AudioClip;
class AudioSource;
class FieldReader;
}  // namespace eng

// The round scene's shared sound source ("SoundEffect"), which arena objects play their one-shot
// clips on when their own source is left out; none when the scene has no such object.
eng::AudioSource* SharedSoundSource();
// A clip by name, looked up once when the object is made; empty names are silent.
const eng::AudioClip* HazardClip(const std::string& name);
// A whole number within [min, max]; anything else stops start-up naming the file, path and value.
bool ReadWhole(eng::FieldReader& fields, const std::string& key, int& out, int min, int max);
