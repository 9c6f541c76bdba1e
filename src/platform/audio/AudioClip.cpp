/*
 * Turns the recipes of the sounds file into playable clips, made on first request and kept by
 * name. LoadRecipes fills the shared library once, Get looks a clip up or has Make build it, and
 * LoadAll can build them all ahead. A clip holds samples, synthesized or read from a WAV, or else
 * the path of a compressed file.
 */
#include "platform/audio/AudioClip.h"

#include <SDL2/SDL.h>

#include <map>
#include <memory>

#include "platform/audio/SoundRecipe.h"
#include "platform/core/Content.h"
#include "platform/core/ContentError.h"
#include "platform/core/Log.h"

namespace eng {

namespace {

struct Library {
  std::map<std::string, SoundRecipe> recipes;
  std::map<std::string, std::unique_ptr<AudioClip>> clips;
  bool loaded = false;
};

Library& Lib() {
  static Library lib;
  return lib;
}

void LoadRecipes() {
  Library& lib = Lib();
  if (lib.loaded) return;
  const nlohmann::json& all = Content::Json(kSoundsFile);
  if (!all.is_object()) throw ContentError(kSoundsFile, "", "an object of name: recipe");
  // The "comment" key is a note in the file, not a sound.
  for (auto& [name, data] : all.items())
    if (name != "comment") lib.recipes.emplace(name, SoundRecipe::Parse(data, name));
  // Set last, so that if a bad recipe throws above, the next call reads the file again; emplace
  // leaves the recipes already stored as they are.
  lib.loaded = true;
}

// A WAV file as mono 16-bit samples at our rate, whatever its own format.
bool ReadWav(const std::filesystem::path& path, std::vector<int16_t>& out) {
  SDL_AudioSpec format;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.string().c_str(), &format, &buffer, &length)) return false;
  SDL_AudioStream* stream =
      SDL_NewAudioStream(format.format, format.channels, format.freq, AUDIO_S16SYS, 1, AudioClip::kSampleRate);
  // The flush pushes out samples the converter still holds back for resampling; without it the end
  // of the sound could be missing below.
  bool ok =
      stream && SDL_AudioStreamPut(stream, buffer, static_cast<int>(length)) == 0 && SDL_AudioStreamFlush(stream) == 0;
  if (ok) {
    // The stream counts in bytes and a sample takes two, so 2000 available bytes make 1000
    // samples.
    out.resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)) / sizeof(int16_t));
    SDL_AudioStreamGet(stream, out.data(), static_cast<int>(out.size() * sizeof(int16_t)));
  }
  if (stream) SDL_FreeAudioStream(stream);
  SDL_FreeWAV(buffer);
  return ok;
}

std::unique_ptr<AudioClip> Make(const SoundRecipe& recipe) {
  if (recipe.file.empty()) {
    std::vector<int16_t> samples = recipe.Synthesize();
    // The samples are mono, so their number divided by the rate is the length in seconds.
    float length = static_cast<float>(samples.size()) / AudioClip::kSampleRate;
    return std::make_unique<AudioClip>(recipe.name, std::move(samples), length);
  }
  std::filesystem::path path = Content::PathOf(recipe.file);
  std::string ext = path.extension().string();
  if (ext == ".wav" || ext == ".WAV") {
    std::vector<int16_t> samples;
    if (!ReadWav(path, samples)) {
      Log::Error("cannot read the sound file '{}' of '{}': {}", path.string(), recipe.name, SDL_GetError());
      // An unreadable file still gives a clip, silent and of length 0. Get stores it, so the error
      // is not logged again at each request.
      return std::make_unique<AudioClip>(recipe.name, std::vector<int16_t>{}, 0.0f);
    }
    float length = static_cast<float>(samples.size()) / AudioClip::kSampleRate;
    return std::make_unique<AudioClip>(recipe.name, std::move(samples), length);
  }
  if (!std::filesystem::exists(path))
    Log::Error("the sound file '{}' of '{}' does not exist", path.string(), recipe.name);
  // Compressed files are left to the mixer; the recipe says how long they last.
  return std::make_unique<AudioClip>(recipe.name, std::vector<int16_t>{}, recipe.duration, path);
}

}  // namespace

void AudioClip::LoadAll(bool synthesize) {
  LoadRecipes();
  // Recipes are checked even when nothing is synthesized, and here a ContentError reaches the
  // caller, while Get logs it and returns null.
  if (!synthesize) return;
  for (auto& [name, recipe] : Lib().recipes) Get(name);
}

const AudioClip* AudioClip::Get(const std::string& name) {
  try {
    LoadRecipes();
  } catch (const ContentError& e) {
    Log::Error("no sounds: {}", e.what());
    return nullptr;
  }
  Library& lib = Lib();
  if (auto it = lib.clips.find(name); it != lib.clips.end()) return it->second.get();
  auto recipe = lib.recipes.find(name);
  if (recipe == lib.recipes.end()) {
    Log::Warn("no sound clip named '{}'", name);
    return nullptr;
  }
  // The map holds clips by unique_ptr, so pointers handed out earlier stay valid as more clips are
  // added.
  return lib.clips.emplace(name, Make(recipe->second)).first->second.get();
}

}  // namespace eng
