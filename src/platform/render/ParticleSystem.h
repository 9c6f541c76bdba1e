#pragma once
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Random.h"
#include "platform/core/Vec2.h"
#include "platform/render/Drawable.h"

namespace eng {

class Sprite;

// Sparks, dust and blood: particles emitted from the object (a burst at Play and/or a rate while
// playing), flying at a start speed within a spread around the object's up direction, pulled by
// gravity, shrinking and fading over their lifetime. Simulated in world space on the scaled clock,
// so a time scale of 0 freezes them. Each Play seeds its own generator from the engine's random:
// effects stay deterministic without their particle count changing the game's random sequence.
class ParticleSystem : public Component, public WorldDrawable {
 public:
  struct Range {
    float min = 0, max = 0;
    float Pick(Random& random) const { return random.Range(min, max); }
  };

  float duration = 1;  // seconds of emission
  bool looping = false;
  bool playOnAwake = true;
  int burstCount = 10;     // emitted at once on Play
  float rateOverTime = 0;  // per second while emitting
  int maxParticles = 500;
  Range startLifetime{0.5f, 1};
  Range startSpeed{2, 5};
  Range startSize{0.1f, 0.2f};  // world units across
  Color startColor;
  bool fadeOut = true;             // alpha falls to 0 over the lifetime
  float endSizeFactor = 1;         // size at the end of life, as a fraction of the start size
  float gravityModifier = 0;       // times 9.81 downwards
  float spreadAngle = 360;         // degrees around the object's up direction
  float radius = 0;                // emitted from a disc of this radius
  const Sprite* sprite = nullptr;  // null draws round dots

  void Play();
  // Stops emitting; clear also removes the living particles at once.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  void Emit(int count);
  // True from Play until emission is over and the last particle has died.
  bool isPlaying() const { return emitting_ || !particles_.empty(); }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }

  void OnActivated() override;
  void OnFrame() override;
  void Simulate(float dt);
  void DrawWorld(Renderer& renderer, const Camera& camera) override;
  // Fields: every public field above by its name; ranges as a number or [min, max]; "sprite" as
  // "atlas/sprite"; "sortingLayer", "sortingOrder".
  void Load(FieldReader& fields) override;

 private:
  struct Particle {
    Vec2 position, velocity;
    float age = 0, lifetime = 1, size = 0.1f;
  };
  std::vector<Particle> particles_;
  Random random_;
  bool emitting_ = false;
  float emitTime_ = 0;
  float rateCarry_ = 0;
};

}  // namespace eng
