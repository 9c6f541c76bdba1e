/*
 * Helpers the arena components share: finding sounds, checking fields at load, and placing, moving
 * or turning objects. They keep no state of their own.
 */
#include "arena/HazardSupport.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

eng::AudioSource* SharedSoundSource() {
  eng::GameObject* o = eng::Engine::Get().Find("SoundEffect");
  return o ? o->GetComponent<eng::AudioSource>() : nullptr;
}

const eng::AudioClip* HazardClip(const std::string& name) {
  return name.empty() ? nullptr : eng::AudioClip::Get(name);
}

bool ReadWhole(eng::FieldReader& fields, const std::string& key, int& out, int min, int max) {
  const nlohmann::json* j = fields.Raw(key);
  // Without a value, `out` keeps the caller's default.
  if (!j) return false;
  // Compared as long long, so 3000000000 is refused instead of being narrowed to int. A value
  // written 3.0 is refused too, as it parses as a float.
  if (!j->is_number_integer() || j->get<long long>() < min || j->get<long long>() > max)
    fields.Fail(key, fmt::format("expected a whole number from {} to {}, not {}", min, max, j->dump()));
  out = j->get<int>();
  return true;
}

void RequireOutside(eng::FieldReader& fields, const std::string& key, eng::GameObject* target, const char* what) {
  if (!target) fields.Fail(key, fmt::format("the path of {}", what));
  // The walk starts at the target itself, so naming this very object is refused as well as naming
  // a descendant.
  for (eng::GameObject* o = target; o; o = o->parent())
    if (o == &fields.self()) fields.Fail(key, fmt::format("{} outside this object (it puts itself away)", what));
}

void PlaceAfresh(eng::GameObject& target, eng::Vec2 world) {
  target.SetActive(false);
  // Moved while switched off, so that its activation already happens at the new place.
  target.transform().SetPosition(world);
  target.SetActive(true);
}

void MoveLocal(eng::Transform& transform, eng::Rigidbody* body, eng::Vec2 local) {
  eng::GameObject* parent = transform.gameObject().parent();
  if (body && body->bodyType() == eng::RigidbodyType::Kinematic) {
    // MovePosition is given a world point, hence the conversion through the parent; without one,
    // local and world are the same.
    body->MovePosition(parent ? parent->transform().TransformPoint(local) : local);
  } else {
    transform.SetLocalPosition(local);
  }
}

void ShowEuler(eng::Transform& transform, eng::Vec2 scale, const EulerAngles& angle) {
  // A y angle of 60 halves the width, 90 closes it and 180 gives the full width mirrored. `scale`
  // must be the unturned one, or the narrowing would compound from call to call.
  float sx = std::cos(angle.y * eng::kDeg2Rad), sy = std::cos(angle.x * eng::kDeg2Rad);
  transform.SetLocalScale({scale.x * sx, scale.y * sy});
  transform.SetLocalRotation(angle.z);
}
