/*
 * Turns a JSON sound description into checked data, and that data into 16-bit mono samples. Parse
 * stops at the first wrong field with a ContentError whose path reads like hit.layers[0].freq.
 * Synthesize then builds each layer note by note: a wave, a low-pass filter and an envelope, added
 * into one float buffer that is scaled at the end. The noise is seeded from the recipe's name and
 * the layer's index, so renaming a recipe or reordering its layers changes its noise.
 */
#include "platform/audio/SoundRecipe.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "platform/core/ContentError.h"

namespace eng {

namespace {

using nlohmann::json;

constexpr double kTwoPi = 6.283185307179586;

struct Reader {
  std::string where;
  [[noreturn]] void Fail(const std::string& key, const std::string& expected) const {
    throw ContentError(kSoundsFile, where + "." + key, expected);
  }
  // The minimum itself is accepted, so callers that need more than 0 check again. An absent key
  // returns def without any range check.
  float Number(const json& j, const char* key, float def, float min) const {
    if (!j.contains(key)) return def;
    if (!j[key].is_number() || j[key].get<float>() < min) Fail(key, "a number of at least " + std::to_string(min));
    return j[key].get<float>();
  }
};

// Attack 0.1, decay 0.1 and release 0.2 in a 0.2 second note are halved to 0.05, 0.05 and 0.1, so
// the release never overlaps the decay. A zero attack or decay skips its branch and with it the
// division by zero. The release multiplies the current level: at sustain 0.5, halfway through the
// release, the result is 0.25.
float Envelope(const SoundRecipe::Layer& l, float t, float length) {
  float attack = l.attack, decay = l.decay, release = l.release;
  float total = attack + decay + release;
  if (total > length && total > 0) {  // a short note keeps the envelope's shape, squeezed
    float k = length / total;
    attack *= k;
    decay *= k;
    release *= k;
  }
  float level;
  if (t < attack)
    level = t / attack;
  else if (t < attack + decay)
    level = 1 - (1 - l.sustain) * (t - attack) / decay;
  else
    level = l.sustain;
  float untilEnd = length - t;
  if (untilEnd < release) level *= std::max(0.0f, untilEnd / release);
  return level;
}

// A small generator of our own so every clip sounds the same on every machine.
struct Noise {
  // Must not be 0: shifts and xors leave 0 unchanged, and every draw would then be -1.
  uint32_t state;
  // Maps the 32-bit state onto -1 to 1; a state of 2147483648 gives 0.
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

// With step 0.125, "C4 . E4 - G4" gives C4 at 0 for 0.125 seconds, E4 at 0.25 for 0.25 and G4 at
// 0.5 for 0.125. Every token moves the time on, rests and holds included.
std::vector<SoundRecipe::Note> ParseNotes(const std::string& text, float step, float layerFreq, const Reader& r) {
  std::vector<SoundRecipe::Note> notes;
  std::istringstream in(text);
  std::string token;
  float at = 0;
  while (in >> token) {
    if (token == "-") {
      // A hold extends the last note only if that note reaches the current time; after a rest it
      // acts as another rest. The tolerance absorbs rounding from adding up steps.
      if (!notes.empty() && notes.back().start + notes.back().length >= at - 1e-4f) notes.back().length += step;
    } else if (token != ".") {
      float f = token == "x" ? layerFreq : SoundRecipe::NoteFrequency(token);
      if (f <= 0) r.Fail("notes", "note names like C4, F#3 or Bb5, \"x\", \".\" or \"-\"; not '" + token + "'");
      notes.push_back({at, step, f});
    }
    at += step;
  }
  return notes;
}

}  // namespace

// Counts semitones from A4 at 440 Hz. For C#3, C is 0 and the sharp makes it 1, so (3 - 4) * 12 +
// 1 - 9 = -20 and the result is about 138.6 Hz. Cb4 comes to -10, the same pitch as B3, without
// special handling.
float SoundRecipe::NoteFrequency(const std::string& note) {
  static const int kSemitones[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') return 0;
  int semitone = kSemitones[note[0] - 'A'];
  size_t i = 1;
  if (note[i] == '#') {
    ++semitone;
    ++i;
  } else if (note[i] == 'b') {
    --semitone;
    ++i;
  }
  // Exactly one octave digit from 0 to 8 must remain. The length test comes first, so "C#" is
  // refused before a digit is looked for.
  if (i + 1 != note.size() || note[i] < '0' || note[i] > '8') return 0;
  int octave = note[i] - '0';
  int fromA4 = (octave - 4) * 12 + semitone - 9;
  return 440.0f * std::pow(2.0f, fromA4 / 12.0f);
}

SoundRecipe SoundRecipe::Parse(const json& data, const std::string& name) {
  SoundRecipe recipe;
  recipe.name = name;
  Reader r{name};
  if (!data.is_object()) throw ContentError(kSoundsFile, name, "a recipe object");
  recipe.duration = r.Number(data, "duration", 0, 0);
  recipe.volume = r.Number(data, "volume", 1, 0);
  if (data.contains("loop")) {
    if (!data["loop"].is_boolean()) r.Fail("loop", "true or false");
    recipe.loop = data["loop"].get<bool>();
  }
  if (data.contains("file")) {
    if (!data["file"].is_string() || data["file"].get<std::string>().empty()) r.Fail("file", "a file under content/");
    recipe.file = data["file"].get<std::string>();
    if (recipe.file.find("..") != std::string::npos || recipe.file[0] == '/') r.Fail("file", "a path inside content/");
    if (data.contains("layers")) r.Fail("layers", "either \"file\" or \"layers\", not both");
    // Only these two spellings count as WAV; any other ending needs a duration in the recipe.
    bool wav = recipe.file.size() > 4 && (recipe.file.ends_with(".wav") || recipe.file.ends_with(".WAV"));
    if (!wav && recipe.duration <= 0)
      r.Fail("duration", "the file's length in seconds (needed for files other than .wav)");
    return recipe;
  }
  if (recipe.duration <= 0) r.Fail("duration", "a length in seconds above 0");
  // At 120 seconds the mix buffer already holds 5,292,000 floats, about 21 MB.
  if (recipe.duration > 120) r.Fail("duration", "at most 120 seconds");
  if (!data.contains("layers") || !data["layers"].is_array() || data["layers"].empty())
    r.Fail("layers", "a non-empty list of layers");
  const json& layers = data["layers"];
  for (size_t i = 0; i < layers.size(); ++i) {
    const json& j = layers[i];
    Reader lr{name + ".layers[" + std::to_string(i) + "]"};
    if (!j.is_object()) throw ContentError(kSoundsFile, lr.where, "a layer object");
    Layer l;
    static const std::pair<const char*, Wave> kWaves[] = {{"sine", Wave::Sine},
                                                          {"square", Wave::Square},
                                                          {"saw", Wave::Saw},
                                                          {"triangle", Wave::Triangle},
                                                          {"noise", Wave::Noise}};
    // Checked before j.value, which would throw the JSON library's own type error instead of a
    // ContentError.
    if (j.contains("wave") && !j["wave"].is_string()) lr.Fail("wave", "sine, square, saw, triangle or noise");
    std::string wave = j.value("wave", "sine");
    bool known = false;
    for (auto& [n, w] : kWaves)
      if (wave == n) {
        l.wave = w;
        known = true;
      }
    if (!known) lr.Fail("wave", "sine, square, saw, triangle or noise");
    if (j.contains("freq")) {
      const json& f = j["freq"];
      if (f.is_number()) {
        l.freqStart = l.freqEnd = f.get<float>();
      } else if (f.is_array() && f.size() == 2 && f[0].is_number() && f[1].is_number()) {
        l.freqStart = f[0].get<float>();
        l.freqEnd = f[1].get<float>();
      } else {
        lr.Fail("freq", "a frequency or [start, end] in Hz");
      }
      // Synthesize divides by freqStart and raises the ratio to a power, so both ends must be
      // above 0.
      if (l.freqStart <= 0 || l.freqEnd <= 0 || l.freqStart > 20000 || l.freqEnd > 20000)
        lr.Fail("freq", "frequencies from above 0 to 20000 Hz");
    } else if (l.wave == Wave::Noise) {
      // Phase then advances by a whole cycle per sample. An explicit freq stops at 20000, so only
      // leaving it out gives this; 11025 would hold each value for four samples.
      l.freqStart = l.freqEnd = kSampleRate;  // a new value every sample: plain white noise
    }
    l.start = lr.Number(j, "start", 0, 0);
    // The default can be negative: a layer starting at 0.3 in a 0.2 second sound gets -0.1, which
    // Synthesize turns into no samples.
    l.length = lr.Number(j, "length", recipe.duration - l.start, 0);
    if (j.contains("adsr")) {
      const json& a = j["adsr"];
      if (!a.is_array() || a.size() != 4 ||
          !std::all_of(a.begin(), a.end(), [](const json& v) { return v.is_number() && v.get<float>() >= 0; }))
        lr.Fail("adsr", "[attack, decay, sustain level, release], none below 0");
      l.attack = a[0].get<float>();
      l.decay = a[1].get<float>();
      l.sustain = std::min(a[2].get<float>(), 1.0f);
      l.release = a[3].get<float>();
    }
    l.gain = lr.Number(j, "gain", l.gain, 0);
    // Keeps the square wave switching; a duty of 0 or 1 would hold it at one level.
    l.duty = std::clamp(lr.Number(j, "duty", l.duty, 0), 0.05f, 0.95f);
    l.lowpass = lr.Number(j, "lowpass", 0, 0);
    if (j.contains("notes")) {
      if (!j["notes"].is_string()) lr.Fail("notes", "a text of note tokens");
      float step = lr.Number(j, "step", 0, 0);
      if (step <= 0) lr.Fail("step", "the seconds per note token, above 0");
      // Needs freq parsed already, since "x" takes freqStart. Notes hold one pitch, so a sweep's
      // end value has no effect here.
      l.notes = ParseNotes(j["notes"].get<std::string>(), step, l.freqStart, lr);
    } else if (j.contains("step")) {
      lr.Fail("step", "\"step\" only with \"notes\"");
    }
    static const std::set<std::string> kKeys{"wave", "freq", "start",   "length", "adsr",
                                             "gain", "duty", "lowpass", "notes",  "step"};
    // Without this a misspelt field would be ignored and its default used silently.
    for (const auto& item : j.items())
      if (!kKeys.count(item.key()))
        lr.Fail(item.key(), "a known layer field (wave, freq, start, length, adsr, gain, duty, lowpass, notes, step)");
    recipe.layers.push_back(std::move(l));
  }
  return recipe;
}

std::vector<int16_t> SoundRecipe::Synthesize() const {
  size_t count = static_cast<size_t>(std::lround(duration * kSampleRate));
  std::vector<float> mix(count, 0.0f);
  uint32_t seed = 2166136261u;
  for (char c : name) seed = (seed ^ static_cast<uint8_t>(c)) * 16777619u;
  for (size_t li = 0; li < layers.size(); ++li) {
    const Layer& l = layers[li];
    // One generator per layer, carried on from note to note, so repeated noise notes differ.
    Noise noise{seed + static_cast<uint32_t>(li) * 7919u + 1u};
    std::vector<Note> notes = l.notes;
    // Frequency 0 marks the note that follows the layer's own freq or sweep.
    if (notes.empty()) notes.push_back({0, l.length, 0});
    for (const Note& n : notes) {
      size_t first = static_cast<size_t>(std::lround((l.start + n.start) * kSampleRate));
      // Notes are cut at the layer's end: in a 0.3 second layer, a 0.125 second note starting at
      // 0.25 keeps 0.05 seconds, or 2205 samples.
      size_t length =
          static_cast<size_t>(std::lround(std::max(0.0f, std::min(n.length, l.length - n.start)) * kSampleRate));
      double phase = 0;
      float held = noise.Next(), smooth = 0;
      // A one-pole filter: 2000 Hz gives alpha of about 0.25, so each sample closes a quarter of
      // the gap to the raw wave. Without a lowpass, alpha 1 passes the wave unchanged.
      float alpha = l.lowpass > 0 ? 1 - std::exp(static_cast<float>(-kTwoPi) * l.lowpass / kSampleRate) : 1;
      float noteSeconds = static_cast<float>(length) / kSampleRate;
      for (size_t i = 0; i < length && first + i < count; ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        // The sweep covers equal ratios in equal times: from 400 to 80 Hz it is at about 179
        // halfway, not 240.
        float f = n.freq > 0 ? n.freq
                             : l.freqStart * std::pow(l.freqEnd / l.freqStart, noteSeconds > 0 ? t / noteSeconds : 0);
        // Phase is accumulated instead of computed from t, so a changing frequency causes no jump
        // in the wave.
        phase += f / kSampleRate;
        bool wrapped = phase >= 1;
        phase -= std::floor(phase);
        float p = static_cast<float>(phase), v = 0;
        switch (l.wave) {
          case Wave::Sine:
            v = static_cast<float>(std::sin(kTwoPi * phase));
            break;
          case Wave::Square:
            v = p < l.duty ? 1.0f : -1.0f;
            break;
          case Wave::Saw:
            v = 2 * p - 1;
            break;
          case Wave::Triangle:
            v = 1 - 4 * std::fabs(p - 0.5f);
            break;
          case Wave::Noise:
            if (wrapped) held = noise.Next();
            v = held;
            break;
        }
        smooth += alpha * (v - smooth);
        mix[first + i] += smooth * l.gain * Envelope(l, t, noteSeconds);
      }
    }
  }
  // The peak includes the volume: a mix reaching 2 at volume 0.8 peaks at 1.6, so scale is 0.5 and
  // the loudest sample lands on full scale. Quieter sounds are not raised.
  float peak = 0;
  for (float v : mix) peak = std::max(peak, std::fabs(v * volume));
  // Layers that add up past full scale are brought down rather than clipped.
  float scale = volume * (peak > 1 ? 1 / peak : 1);
  std::vector<int16_t> out(count);
  for (size_t i = 0; i < count; ++i)
    out[i] = static_cast<int16_t>(std::lround(std::clamp(mix[i] * scale, -1.0f, 1.0f) * 32767));
  return out;
}

}  // namespace eng
