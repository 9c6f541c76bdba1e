/*
 * Emits, moves and draws short-lived particles held in one vector. Play reseeds the generator,
 * resets the emission timers and emits the burst. Each frame OnFrame hands the engine's delta time
 * to Simulate, which moves and ages the particles, removes the dead and then emits what the rate
 * owes. DrawWorld reads that state without changing it. Stop ends emission alone unless told to
 * clear, so living particles still run out their time in Simulate.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/MathUtil.h"
#include "platform/render/Atlas.h"
#include "platform/render/Camera.h"
#include "platform/render/Shapes.h"

namespace eng {

namespace {
constexpr float kGravity = 9.81f;

// A single number becomes both ends, so 2 gives {2, 2}; a missing key leaves out at its default.
bool ReadRange(FieldReader& fields, const std::string& key, ParticleSystem::Range& out) {
  const nlohmann::json* j = fields.Raw(key);
  if (!j) return false;
  if (j->is_number()) {
    out.min = out.max = j->get<float>();
  } else if (j->is_array() && j->size() == 2 && (*j)[0].is_number() && (*j)[1].is_number()) {
    out = {(*j)[0].get<float>(), (*j)[1].get<float>()};
  } else {
    fields.Fail(key, "a number or a range [min, max]");
  }
  return true;
}
}  // namespace

void ParticleSystem::Play() {
  random_.Seed(engine().random.NextU32());
  emitting_ = true;
  emitTime_ = 0;
  rateCarry_ = 0;
  // Particles left from an earlier Play stay alive and count towards maxParticles, so this burst
  // may be cut short.
  Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
  // Grown once to its limit, so effects played during a round never allocate again.
  if (particles_.capacity() < static_cast<size_t>(std::max(maxParticles, 0))) particles_.reserve(maxParticles);
  Vec2 origin = transform().Position();
  Vec2 up = transform().Up();
  for (int i = 0; i < count && particleCount() < maxParticles; ++i) {
    Particle p;
    float angle = random_.Range(-spreadAngle / 2, spreadAngle / 2);
    p.velocity = up.Rotated(angle) * startSpeed.Pick(random_);
    p.position = origin;
    if (radius > 0) {
      // The square root spreads points evenly over the disc, as area grows with the radius
      // squared: a value of 0.25 lands at half the radius, which encloses a quarter of the area.
      float r = radius * std::sqrt(random_.Value01());
      p.position += Vec2{r, 0}.Rotated(random_.Range(0.0f, 360.0f));
    }
    // Kept above zero because DrawWorld divides age by it.
    p.lifetime = std::max(startLifetime.Pick(random_), 0.001f);
    p.size = startSize.Pick(random_);
    particles_.push_back(p);
  }
}

void ParticleSystem::OnActivated() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnFrame() {
  Simulate(engine().time.deltaTime);
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  for (Particle& p : particles_) {
    p.velocity.y -= kGravity * gravityModifier * dt;
    p.position += p.velocity * dt;
    p.age += dt;
  }
  // Done before emitting, so the dead free their places under maxParticles for this step's new
  // particles.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!emitting_) return;
  emitTime_ += dt;
  // Fractions carry over between steps: a rate of 12 with dt 0.125 owes 1.5, so one particle is
  // emitted and 0.5 stays, and the next step emits two.
  rateCarry_ += rateOverTime * dt;
  int due = static_cast<int>(rateCarry_);
  rateCarry_ -= static_cast<float>(due);
  Emit(due);
  if (emitTime_ >= duration) {
    if (looping) {
      // Subtracted, not zeroed, so the overshoot counts towards the next cycle: 1.25 with a
      // duration of 1 goes on from 0.25.
      emitTime_ -= duration;
      Emit(burstCount);
    } else {
      emitting_ = false;
    }
  }
}

void ParticleSystem::DrawWorld(Renderer& renderer, const Camera& camera) {
  if (particles_.empty()) return;
  Affine toScreen = camera.WorldToScreenMatrix();
  float ppu = camera.PixelsPerUnit();
  Mesh dots;
  for (const Particle& p : particles_) {
    float t = p.age / p.lifetime;
    Color c = startColor;
    if (fadeOut) c.a *= 1 - t;
    float size = p.size * Lerp(1, endSizeFactor, t);
    if (sprite) {
      // Fits the sprite's longer side to size and keeps its proportions: 2 by 1 units at size 0.5
      // gives a scale of 0.25.
      float scale = size / std::max(sprite->size.x, sprite->size.y);
      sprite->Draw(renderer, toScreen * Affine::TRS(p.position, 0, {scale, scale}), c);
    } else {
      // Half the width in pixels, as AddCircle takes positions already mapped to the screen; the
      // dots share one mesh, drawn after the loop.
      float px = size * ppu / 2;
      Shapes::AddCircle(dots, toScreen.Apply(p.position), px, c, std::clamp(static_cast<int>(px), 6, 16));
    }
  }
  dots.Draw(renderer, {}, {1, 1, 1, 1});
}

void ParticleSystem::Load(FieldReader& fields) {
  fields.Read("duration", duration);
  fields.Read("looping", looping);
  fields.Read("playOnAwake", playOnAwake);
  fields.Read("burstCount", burstCount);
  fields.Read("rateOverTime", rateOverTime);
  fields.Read("maxParticles", maxParticles);
  ReadRange(fields, "startLifetime", startLifetime);
  ReadRange(fields, "startSpeed", startSpeed);
  ReadRange(fields, "startSize", startSize);
  fields.Read("startColor", startColor);
  fields.Read("fadeOut", fadeOut);
  fields.Read("endSizeFactor", endSizeFactor);
  fields.Read("gravityModifier", gravityModifier);
  fields.Read("spreadAngle", spreadAngle);
  fields.Read("radius", radius);
  Atlas::ReadField(fields, "sprite", sprite);
  fields.Read("sortingLayer", sortingLayer);
  fields.Read("sortingOrder", sortingOrder);
  // Room made with the template, so an effect first switched on mid-fight does not allocate then.
  if (maxParticles > 0) particles_.reserve(maxParticles);
}

}  // namespace eng
