/*
 * Simulates short-lived particles and draws them as one batch of quads. Play empties the list,
 * resets the emission clock and emits the burst. Update first ages and moves what is alive, then
 * adds what the rate owes, and Draw derives size and colour from each particle's age. When
 * emission ends, live particles keep moving until they expire, unless they are cleared.
 */
#include "engine/views/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Node.h"

namespace engine {
namespace {
constexpr uint64_t kParticleSeedBase = 0x9E3779B97F4A7C15ULL;
constexpr float kDegToRad = 3.14159265358979f / 180.f;
}  // namespace

uint64_t ParticleBurst::NextSeed() {
  static uint64_t counter = 0;
  return kParticleSeedBase + counter++;
}

void ParticleBurst::Play() {
  particles_.clear();
  emitting_ = true;
  emitClock_ = 0.f;
  emitCarry_ = 0.f;
  Emit(settings_.burstCount);
}

void ParticleBurst::Stop(bool clear) {
  emitting_ = false;
  if (clear) particles_.clear();
}

void ParticleBurst::SetEmitting(bool on) {
  if (on && !emitting_) Play();
  if (!on) Stop();
}

void ParticleBurst::Start() {
  if (settings_.playOnStart && !emitting_) Play();
}

void ParticleBurst::Emit(int count) {
  const ParticleSettings& s = settings_;
  // Particles over the cap are dropped, not owed for later.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < s.maxParticles; ++i) {
    Particle p;
    // The spread is centred on the direction: 90 with a spread of 60 gives 60 to 120 degrees.
    const float angle = (s.directionDegrees + random_.Range(-0.5f, 0.5f) * s.spreadDegrees) * kDegToRad;
    const Vec2 dir{std::cos(angle), std::sin(angle)};
    const float speed = random_.Range(s.speedMin, std::max(s.speedMin, s.speedMax));
    if (s.emitRadius > 0.f) {
      // Uniform over the disc.
      const float r = s.emitRadius * std::sqrt(random_.Value());
      const float a = random_.Range(0.f, 360.f) * kDegToRad;
      p.position = {r * std::cos(a), r * std::sin(a)};
    }
    p.velocity = dir * speed;
    // Kept above zero because Draw divides by it.
    p.lifetime = std::max(1e-3f, random_.Range(s.lifetimeMin, std::max(s.lifetimeMin, s.lifetimeMax)));
    p.startSize = random_.Range(s.startSizeMin, std::max(s.startSizeMin, s.startSizeMax));
    p.rotation = s.rotationSpeedMax != 0.f || s.rotationSpeedMin != 0.f ? random_.Range(0.f, 360.f) : 0.f;
    p.rotationSpeed = random_.Range(s.rotationSpeedMin, std::max(s.rotationSpeedMin, s.rotationSpeedMax));
    particles_.push_back(p);
  }
}

void ParticleBurst::Update(float deltaTime) {
  const float dt = settings_.unscaledTime ? E().time().unscaledDeltaTime() : deltaTime;
  if (dt <= 0.f) return;
  const ParticleSettings& s = settings_;
  // Age and move; the dead leave (order is kept, so draw order is stable).
  const float dragFactor = s.drag > 0.f ? std::max(0.f, 1.f - s.drag * dt) : 1.f;
  size_t keep = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    // A drag of 2 over 0.1 s keeps 0.8 of the speed; the factor's floor of zero stops a long step
    // from reversing it.
    p.velocity = (p.velocity + s.gravity * dt) * dragFactor;
    p.position += p.velocity * dt;
    p.rotation += p.rotationSpeed * dt;
    particles_[keep++] = p;
  }
  // Shrinking before Emit frees room under the cap, and new particles are not aged in the step
  // that creates them.
  particles_.resize(keep);

  if (!emitting_) return;
  emitClock_ += dt;
  if (s.emissionRate > 0.f) {
    // Counts only the part of the step inside the duration: going from 0.95 to 1.05 of a 1 s
    // effect gives 0.05.
    const float emitTime = std::min(dt, std::max(0.f, s.duration - (emitClock_ - dt)));
    emitCarry_ += s.emissionRate * (s.looping ? dt : emitTime);
    // At 30 per second and 0.016 s steps the carry runs 0.48, 0.96, 1.44, so the third step emits
    // one and keeps 0.44.
    const int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    Emit(n);
  }
  if (emitClock_ >= s.duration) {
    if (s.looping) {
      // Keeps the overshoot so that loops hold their rhythm: 1.05 becomes 0.05. A step spanning
      // several durations still bursts once.
      emitClock_ = std::fmod(emitClock_, std::max(s.duration, 1e-3f));
      if (s.emissionRate <= 0.f) Emit(s.burstCount);  // a looping burst bursts again
    } else {
      emitting_ = false;
    }
  }
}

void ParticleBurst::Draw(Renderer& renderer, const DrawState& state) {
  if (particles_.empty()) return;
  if (spriteFor_ != settings_.sprite) {
    spriteId_ = InternSprite(settings_.sprite);
    spriteFor_ = settings_.sprite;
  }
  const Color tint = node() ? node()->color() : Color::White();
  quads_.clear();
  for (const Particle& p : particles_) {
    const float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
    ParticleQuad q;
    q.position = p.position;
    // A start size of 40 with an end scale of 0.3 is 26 at half life.
    q.size = p.startSize * (1.f + (settings_.endSizeScale - 1.f) * t);
    q.rotation = p.rotation;
    q.color = Color::Lerp(settings_.startColor, settings_.endColor, t) * tint;
    quads_.push_back(q);
  }
  ParticleCommand cmd;
  cmd.sprite = spriteId_;
  cmd.world = state.world;
  cmd.particles = quads_;
  cmd.alpha = state.alpha;
  renderer.DrawParticles(cmd);
}

}  // namespace engine
