#pragma once
#include <string>

#include "platform/core/Vec2.h"

namespace eng {
class AudioClip;
class AudioSource;
class FieldReader;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace eng

// The round scene's shared sound source ("SoundEffect"), which arena objects play their one-shot
// clips on when their own source is left out; none when the scene has no such object.
eng::AudioSource* SharedSoundSource();
// A clip by name, looked up once when the object is made; empty names are silent.
const eng::AudioClip* HazardClip(const std::string& name);
// A whole number within [min, max]; anything else stops start-up naming the file, path and value.
bool ReadWhole(eng::FieldReader& fields, const std::string& key, int& out, int min, int max);
// An object this one places and switches on must lie outside its own subtree, since this one puts
// itself away as it does so; a missing one stops start-up, `what` saying what the path is for.
void RequireOutside(eng::FieldReader& fields, const std::string& key, eng::GameObject* target, const char* what);
// Puts `target` at `world`, switched off and on again, so it starts afresh there.
void PlaceAfresh(eng::GameObject& target, eng::Vec2 world);
// Moves an object to a local point: a kinematic body is steered there in this step, so whatever
// stands on it rides along; anything else is placed directly.
void MoveLocal(eng::Transform& transform, eng::Rigidbody* body, eng::Vec2 local);

// Euler angles in degrees. The game is flat: a turn about z is the object's rotation, and a turn
// about y (or x) shows as its width (or height) narrowing to an edge and opening mirrored.
struct EulerAngles {
  float x = 0, y = 0, z = 0;
};
// Shows `angle` on an object whose unturned scale is `scale`.
void ShowEuler(eng::Transform& transform, eng::Vec2 scale, const EulerAngles& angle);
