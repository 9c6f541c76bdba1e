#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace eng {

// The content file of every sound recipe.
inline constexpr const char* kSoundsFile = "sounds.json";

// A sound made from numbers instead of a file (content/sounds.json), so the game ships no audio:
//   "hit": { "duration": 0.2, "volume": 0.8, "layers": [ {
//       "wave": "square",            sine | square | saw | triangle | noise
//       "freq": [400, 80],           Hz, one value or a start and end (an exponential sweep);
//                                    for noise, how often the noise takes a new value
//       "start": 0, "length": 0.2,   seconds within the sound (default: to its end)
//       "adsr": [0.005, 0.05, 0.4, 0.1],  attack, decay, sustain level, release
//       "gain": 0.5, "duty": 0.5,    square wave's high fraction
//       "lowpass": 2000,             Hz, softens noise
//       "notes": "C4 . E4 - G4 x",   optional: one token per "step" seconds; "." rest, "-" hold,
//       "step": 0.125 } ] }          "x" the layer's own freq; each note gets the envelope
// or instead "file": "sounds/hit.wav" (a real recording; .ogg too, which then needs "duration").
// "loop": true marks music loops, whose length is a whole number of steps.
class SoundRecipe {
 public:
  enum class Wave { Sine, Square, Saw, Triangle, Noise };
  struct Note {
    float start = 0, length = 0, freq = 0;
  };
  struct Layer {
    Wave wave = Wave::Sine;
    float freqStart = 440, freqEnd = 440;
    float start = 0, length = -1;
    float attack = 0.005f, decay = 0, sustain = 1, release = 0.02f;
    float gain = 0.5f, duty = 0.5f, lowpass = 0;
    std::vector<Note> notes;  // empty: one note over the layer
  };

  static constexpr int kSampleRate = 44100;

  // A ContentError (naming content/sounds.json and the recipe) for anything malformed.
  static SoundRecipe Parse(const nlohmann::json& data, const std::string& name);
  // Mono samples at kSampleRate, exactly duration long; the same every run.
  std::vector<int16_t> Synthesize() const;
  // A note name such as "A4" or "C#3" in Hz; 0 when it is not one.
  static float NoteFrequency(const std::string& note);

  std::string name;
  float duration = 0;
  float volume = 1;
  bool loop = false;
  std::string file;
  std::vector<Layer> layers;
};

}  // namespace eng
