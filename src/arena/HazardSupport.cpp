#include "arena/HazardSupport.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"

eng::AudioSource* SharedSoundSource() {
  eng::GameObject* o = eng::Engine::Get().Find("SoundEffect");
  return o ? o->GetComponent<eng::AudioSource>() : nullptr;
}

const eng::AudioClip* HazardClip(const std::string& name) {
  return name.empty() ? nullptr : eng::AudioClip::Get(name);
}

bool ReadWhole(eng::FieldReader& fields, const std::string& key, int& out, int min, int max) {
  const nlohmann::json* j = fields.Raw(key);
  if (!j) return false;
  if (!j->is_number_integer() || j->get<long long>() < min || j->get<long long>() > max)
    fields.Fail(key, fmt::format("expected a whole number from {} to {}, not {}", min, max, j->dump()));
  out = j->get<int>();
  return true;
}
