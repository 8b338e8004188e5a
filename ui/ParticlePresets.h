#pragma once
// Every particle effect of the collection, each one named recipe, so that the same effect
// looks the same wherever it plays and a new game picks its bursts from here.
#include "engine/Math.h"
#include "engine/views/ParticleBurst.h"

namespace ui::particles {

// Gold sparkles thrown off the coin counter when a coin lands.
engine::ParticleSettings CoinBurst();
// Gold stars thrown upwards behind a reward notice; on real time, as dialogs run.
engine::ParticleSettings CoinSparkle();
// Coloured streamers (`sprite`) thrown up out of a completed container, falling back.
engine::ParticleSettings Streamers(const char* sprite, int count, engine::Color color);
// Confetti (`sprite`) shot in `directionDegrees` from the corners of a result screen.
engine::ParticleSettings Confetti(const char* sprite, int count, float directionDegrees, engine::Color color);

// Sparks of a number block's tint thrown out around it when it lands or merges.
engine::ParticleSettings BlockSparks(engine::Color color);
// Sparks (`sprite`) of a crushed 1010 block, flung out on every side in its label colour.
engine::ParticleSettings CrushSparks(const char* sprite, engine::Color color);

}  // namespace ui::particles
