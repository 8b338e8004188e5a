/*
 * Each function builds one recipe as a plain value: it default-constructs a ParticleSettings,
 * overrides the fields its effect needs and returns it, so whatever it leaves out keeps the
 * engine's default. Nothing is played here and no state is shared, so a caller may adjust its copy
 * freely. The two coin recipes have a fixed gold look, while the others take their colour from the
 * caller and end in that same colour at zero alpha.
 */
#include "ui/ParticlePresets.h"

#include "ui/Palette.h"
#include "ui/Sprites.h"

namespace ui::particles {

namespace {

// A colour fading to transparent at the end of a particle's life.
engine::Color Faded(engine::Color c) { return engine::Color(c.r, c.g, c.b, 0.f); }
// As the end colour of a gold star this shifts the tint towards white while it fades; Faded keeps
// the hue and changes only the alpha.
constexpr engine::Color kClearWhite{1.f, 1.f, 1.f, 0.f};

}  // namespace

engine::ParticleSettings CoinBurst() {
  engine::ParticleSettings s;
  s.sprite = sprites::kStar;
  s.burstCount = 14;
  s.emissionRate = 0.f;
  s.duration = 0.2f;
  s.lifetimeMin = 0.35f;
  s.lifetimeMax = 0.65f;
  s.speedMin = 160.f;
  s.speedMax = 380.f;
  s.gravity = {0.f, -500.f};
  s.drag = 1.5f;
  s.startSizeMin = 18.f;
  s.startSizeMax = 36.f;
  s.endSizeScale = 0.2f;
  s.rotationSpeedMin = -240.f;
  s.rotationSpeedMax = 240.f;
  s.startColor = palette::kGold;
  s.endColor = kClearWhite;
  return s;
}

engine::ParticleSettings CoinSparkle() {
  engine::ParticleSettings s;
  s.sprite = sprites::kStar;
  s.burstCount = 28;
  s.duration = 0.5f;
  s.lifetimeMin = 0.5f;
  s.lifetimeMax = 1.f;
  s.speedMin = 260.f;
  s.speedMax = 560.f;
  s.directionDegrees = 90.f;
  s.spreadDegrees = 170.f;
  s.gravity = {0.f, -700.f};
  s.startSizeMin = 24.f;
  s.startSizeMax = 52.f;
  s.rotationSpeedMin = -180.f;
  s.rotationSpeedMax = 180.f;
  s.startColor = palette::kGold;
  s.endColor = kClearWhite;
  // Without this a game time scale of zero would freeze the stars in the air.
  s.unscaledTime = true;
  return s;
}

engine::ParticleSettings Streamers(const char* sprite, int count, engine::Color color) {
  engine::ParticleSettings s;
  s.sprite = sprite;
  s.burstCount = count;
  s.duration = 0.1f;
  s.lifetimeMin = 0.7f;
  s.lifetimeMax = 1.3f;
  s.speedMin = 450.f;
  s.speedMax = 950.f;
  s.directionDegrees = 90.f;
  s.spreadDegrees = 110.f;
  // Even at 950 straight up, this pull ends the climb after at most 950 / 1500 = 0.63 seconds,
  // before the shortest life of 0.7, so each streamer is already falling when it vanishes.
  s.gravity = {0.f, -1500.f};
  s.drag = 0.9f;
  s.startSizeMin = 22.f;
  s.startSizeMax = 38.f;
  s.endSizeScale = 0.7f;
  s.rotationSpeedMin = -540.f;
  s.rotationSpeedMax = 540.f;
  s.startColor = color;
  s.endColor = Faded(color);
  return s;
}

engine::ParticleSettings Confetti(const char* sprite, int count, float directionDegrees, engine::Color color) {
  engine::ParticleSettings s;
  s.sprite = sprite;
  s.burstCount = count;
  s.duration = 0.1f;
  // The last piece can live until about 0.1 + 2.4 = 2.5 seconds after the start, the longest of
  // these recipes.
  s.lifetimeMin = 1.4f;
  s.lifetimeMax = 2.4f;
  s.speedMin = 700.f;
  s.speedMax = 1400.f;
  // With 90 as straight up, two opposite corners use mirrored angles, such as 60 and 120.
  s.directionDegrees = directionDegrees;
  s.spreadDegrees = 40.f;
  s.gravity = {0.f, -900.f};
  s.drag = 1.1f;
  s.startSizeMin = 36.f;
  s.startSizeMax = 56.f;
  s.endSizeScale = 0.8f;
  s.rotationSpeedMin = -480.f;
  s.rotationSpeedMax = 480.f;
  s.startColor = color;
  s.endColor = Faded(color);
  return s;
}

engine::ParticleSettings BlockSparks(engine::Color color) {
  engine::ParticleSettings s;
  s.sprite = sprites::kStar;
  s.burstCount = 10;
  s.duration = 0.1f;
  s.lifetimeMin = 0.3f;
  s.lifetimeMax = 0.55f;
  s.speedMin = 180.f;
  s.speedMax = 360.f;
  s.emitRadius = 60.f;
  s.gravity = {0.f, -300.f};
  s.drag = 2.f;
  s.startSizeMin = 16.f;
  s.startSizeMax = 30.f;
  s.endSizeScale = 0.2f;
  s.rotationSpeedMin = -200.f;
  s.rotationSpeedMax = 200.f;
  s.startColor = color;
  s.endColor = Faded(color);
  // Room for four full bursts of 10, should one emitter be fired again while earlier sparks are
  // still alive.
  s.maxParticles = 40;
  return s;
}

engine::ParticleSettings CrushSparks(const char* sprite, engine::Color color) {
  engine::ParticleSettings s;
  s.sprite = sprite;
  s.burstCount = 10;
  s.duration = 0.1f;
  s.lifetimeMin = 0.35f;
  s.lifetimeMax = 0.7f;
  s.speedMin = 180.f;
  s.speedMax = 420.f;
  s.gravity = {0.f, -300.f};
  s.drag = 2.f;
  s.startSizeMin = 18.f;
  s.startSizeMax = 34.f;
  s.endSizeScale = 0.2f;
  s.rotationSpeedMin = -360.f;
  s.rotationSpeedMax = 360.f;
  s.startColor = color;
  s.endColor = Faded(color);
  return s;
}

}  // namespace ui::particles
