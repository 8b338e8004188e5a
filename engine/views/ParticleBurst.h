#pragma once
// A small particle effect: a burst of particles when played, optionally followed by a steady
// emission, each particle flying from the emitter with a random speed and direction, pulled
// by gravity, changing size and colour over its life. Simulated in the node's own space, so
// moving the node moves its live particles with it.
//
// Particles draw their randomness from a generator of their own (seeded in creation order),
// never from the game's: a visual effect must not change which numbers a game draws.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Random.h"
#include "engine/Renderer.h"

namespace engine {

struct ParticleSettings {
  std::string sprite = "Images/ui/particle";
  int burstCount = 20;          // particles emitted at once by Play
  float emissionRate = 0.f;     // particles per second while emitting, after the burst
  float duration = 1.f;         // seconds of emission; the burst belongs to its start
  bool looping = false;         // emit again after each duration until stopped
  float lifetimeMin = 0.5f, lifetimeMax = 1.f;
  float speedMin = 150.f, speedMax = 400.f;        // design units per second
  float directionDegrees = 90.f, spreadDegrees = 360.f;  // emission cone (90: up)
  float emitRadius = 0.f;       // start anywhere within this distance of the centre
  Vec2 gravity{0.f, -800.f};    // design units per second squared
  float drag = 0.f;             // speed lost per second, as a share
  float startSizeMin = 20.f, startSizeMax = 40.f;
  float endSizeScale = 0.3f;    // size at death, as a share of the start size
  float rotationSpeedMin = 0.f, rotationSpeedMax = 0.f;  // degrees per second
  Color startColor = Color::White();
  Color endColor = Color(1.f, 1.f, 1.f, 0.f);
  int maxParticles = 400;
  bool unscaledTime = false;
  bool playOnStart = false;
};

class ParticleBurst : public Component {
 public:
  ParticleBurst() : random_(NextSeed()) {}
  explicit ParticleBurst(ParticleSettings settings) : settings_(std::move(settings)), random_(NextSeed()) {}

  // Change freely; takes effect for particles emitted afterwards.
  ParticleSettings& settings() { return settings_; }
  const ParticleSettings& settings() const { return settings_; }

  // Clears what is alive, emits the burst and starts emitting.
  void Play();
  // Play from scratch (the same as Play: live particles are cleared first).
  void Restart() { Play(); }
  // Stops emitting; live particles finish their lives unless `clear`.
  void Stop(bool clear = false);
  // On: Play unless already emitting. Off: Stop.
  void SetEmitting(bool on);
  bool emitting() const { return emitting_; }
  // Emitting or with particles alive.
  bool alive() const { return emitting_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  void Clear() { particles_.clear(); }

  void Start() override;
  void Update(float deltaTime) override;
  void Draw(Renderer& renderer, const DrawState& state) override;

  struct Particle {
    Vec2 position, velocity;
    float age = 0.f, lifetime = 1.f;
    float startSize = 0.f;
    float rotation = 0.f, rotationSpeed = 0.f;
  };
  const std::vector<Particle>& particles() const { return particles_; }

 private:
  static uint64_t NextSeed();
  void Emit(int count);

  ParticleSettings settings_;
  Random random_;
  std::vector<Particle> particles_;
  std::vector<ParticleQuad> quads_;
  bool emitting_ = false;
  float emitClock_ = 0.f;    // seconds into the current duration
  float emitCarry_ = 0.f;    // fractional particles owed by the rate
  SpriteId spriteId_ = kNoSprite;
  std::string spriteFor_;
};

}  // namespace engine
